// The demo frame with the equipment page opened as a user opens it: from the
// function bar's project row a step down to the editor (the page's commands
// reach the drawing), then a click on the equipment row.
#pragma once

#include <gtest/gtest.h>

#include "equipment/pruefnaht.h"
#include "frame/modus.h"
#include "frame/pruefnaht.h"
#include "lists/bmlbearb.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "winlib/winbib.h"

class DemoBmSeite : public DemoRahmen {
protected:
    void SetUp() override
    {
        DemoRahmen::SetUp();
        if (HasFatalFailure()) return;
        AppAktivSetzen(1);
        plHeadlessPumpen();
        plNachrichtBoxFragenLeeren();
    }
    // The function bar's row `n` (0 project, 1 drawing, 2 equipment).
    static void funkZeile(int n)
    {
        HWND bar = GetDlgItem(FunkFenster(), 3000);
        ASSERT_NE(bar, 0u);
        const POINT p = plHeadlessPunkt(bar, 20, 6 + n * 7 * wiDlgEinheit(8) / 2);
        plHeadlessKlick(p.x, p.y);
        rahmenPumpen();
    }
    static void seiteOeffnen()
    {
        funkZeile(0);
        plHeadlessTaste(VK_DOWN);
        rahmenPumpen();
        ASSERT_EQ(Modus(), MODUS_EDIT) << rahmenLetzteMeldung();
        funkZeile(2);
        ASSERT_EQ(Modus(), MODUS_BML) << rahmenLetzteMeldung();
        ASSERT_NE(BmlFenster(), 0u);
    }
};
