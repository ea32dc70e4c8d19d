// The end on a signal (see signalende.h).
#include "frame/signalende.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/sperre.h"
#include "config/verzeich.h"
#include "editor/befausf.h"
#include "editor/zeidok.h"
#include "equipment/bm.h"
#include "model/tempzeic.h"
#include "platform/fenster/nachricht.h"
#include "project/pvwliste.h"
#include "support/pfade.h"

namespace {

constexpr UINT_PTR SIG_TIMER = 0x7E02;
constexpr int SIG_ARTEN[] = {SIGTERM, SIGHUP};

// Read end [0] and write end [1] of the pipe; -1 while none is open, which sigFdsHolen takes as
// nothing to watch.
int sigRohr[2] = {-1, -1};
// The handlers in place before SigEndeStart, in the order of SIG_ARTEN, put back by
// SigEndeBeenden.
struct sigaction sigAlt[2];
bool sigAn = false;

extern "C" void sigFangen(int nr)
{
    // Only what a handler may do: one byte into the pipe.
    const int fehler = errno;
    // The byte carries the signal's number, which is never 0, so sigTakt reads 0 as nothing
    // received.
    const unsigned char b = static_cast<unsigned char>(nr);
    (void)!write(sigRohr[1], &b, 1);
    // The handler can interrupt any code, so errno is restored for it.
    errno = fehler;
}

// Hands the message loop's wait the pipe's read end to poll; nothing when there is no room or no
// pipe.
size_t sigFdsHolen(pollfd* fds, size_t max)
{
    if (max == 0 || sigRohr[0] < 0) return 0;
    fds[0] = pollfd{sigRohr[0], POLLIN, 0};
    return 1;
}

// The folder part of `pfad` with its separator, and the kept name.
std::string sigNeben(const char* pfad)
{
    const char* name = pfad;
    // For "/p/a/Z.zei" the name starts after the last separator, giving "/p/a/" +
    // PVWGERETTETVORSATZ + "Z.zei".
    for (const char* p = pfad; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return std::string(pfad, static_cast<size_t>(name - pfad)) + PVWGERETTETVORSATZ + name;
}

void sigTakt(HWND, UINT, UINT_PTR, DWORD)
{
    unsigned char b = 0;
    int nr = 0;
    while (read(sigRohr[0], &b, 1) == 1) nr = b;
    if (nr == 0) return;
    std::string wohin;
    const int r = SigAenderungenRetten(&wohin);
    std::fprintf(stderr, "velmo: beendet durch Signal %d (%s).\n", nr, nr == SIGHUP ? "SIGHUP" : "SIGTERM");
    if (!wohin.empty()) std::fprintf(stderr, "velmo: ungespeicherte \xC3\x84nderungen aufbewahrt in:\n%s", wohin.c_str());
    if (r != 0) std::fprintf(stderr, "velmo: nicht alle ungespeicherten \xC3\x84nderungen konnten aufbewahrt werden.\n");
    PrjSperreFrei();
    // Ended as the signal ends a program: whoever sent it sees that.
    std::signal(nr, SIG_DFL);
    // With the default action back, raising the signal ends the program by it; _Exit with 128 + nr
    // is reached only if raise returns.
    std::raise(nr);
    std::_Exit(128 + nr);
}

}  // namespace

int SigAenderungenRetten(std::string* aus)
{
    int r = 0;
    // The drawing in the editor, when it has a name: beside its file.
    if (ZeiIstGeaendert() && ZeiName()[0] != '\0') {
        char pfad[ZEINAMSUP + 1];
        ZeiPfadBilden(ZeiName(), pfad, sizeof pfad);
        const std::string neben = sigNeben(pfad);
        if (TzSpeichern(neben.c_str(), BefStartZustand(), BefAktZustand(), 1) == 0) {
            if (aus) *aus += neben + "\n";
        } else {
            // A failed drawing still lets the equipment data be tried; the result then reports -1.
            r = -1;
        }
    }
    // The equipment data: beside the project's file.
    if (BMListenGeaendert()) {
        char pfad[PFADSUP + 1];
        PfadProjekt(pfad, sizeof pfad, "BMittel.zvk");
        const std::string neben = sigNeben(pfad);
        if (BMDateiRetten(neben.c_str()) == 0) {
            if (aus) *aus += neben + "\n";
        } else {
            r = -1;
        }
    }
    return r;
}

void SigEndeStart()
{
    if (sigAn) return;
    // Non-blocking, so the handler's write never waits on a full pipe and sigTakt's read loop
    // stops once the pipe is empty.
    if (pipe2(sigRohr, O_CLOEXEC | O_NONBLOCK) != 0) {
        // No handlers are installed and sigAn stays false, so a later call tries again.
        sigRohr[0] = sigRohr[1] = -1;
        return;
    }
    for (size_t i = 0; i < 2; ++i) {
        struct sigaction s {};
        s.sa_handler = sigFangen;
        sigemptyset(&s.sa_mask);
        s.sa_flags = SA_RESTART;
        sigaction(SIG_ARTEN[i], &s, &sigAlt[i]);
    }
    plNachrichtFdWecker(sigFdsHolen, SIG_TIMER, sigTakt);
    sigAn = true;
}

void SigEndeBeenden()
{
    if (!sigAn) return;
    for (size_t i = 0; i < 2; ++i) sigaction(SIG_ARTEN[i], &sigAlt[i], nullptr);
    // The fd source and timer go before the pipe closes, so the wait never polls a closed
    // descriptor.
    plNachrichtFdQuelle(nullptr, SIG_TIMER, nullptr);
    KillTimer(0, SIG_TIMER);
    close(sigRohr[0]);
    close(sigRohr[1]);
    sigRohr[0] = sigRohr[1] = -1;
    sigAn = false;
}
