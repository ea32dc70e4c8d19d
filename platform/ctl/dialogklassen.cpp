// The layer's standard control classes, registered on demand for dialogs
// and by InitCommonControls; see dialoginterna.h. Calls the control
// modules' registration functions, which do nothing for a class already
// registered.
#include "platform/ctl/ctl_button.h"
#include "platform/ctl/ctl_combo.h"
#include "platform/ctl/ctl_edit.h"
#include "platform/ctl/ctl_liste.h"
#include "platform/fenster/ctl_scroll.h"
#include "platform/ctl/ctl_static.h"
#include "platform/ctl/ctl_status.h"
#include "platform/ctl/ctl_tooltip.h"
#include "platform/fenster/dialoginterna.h"

void plDialogEigeneKlassen()
{
    plKnopfKlasseRegistrieren();
    plStatikKlasseRegistrieren();
    plEditAnmelden();
    plListeAnmelden();
    plComboAnmelden();
    plScrollAnmelden();
    plStatusKlasseRegistrieren();
    plTippKlasseRegistrieren();
}

void InitCommonControls()
{
    plDialogKlassenSichern();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc)
{
    if (!icc || icc->dwSize < sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    plDialogKlassenSichern();
    return TRUE;
}
