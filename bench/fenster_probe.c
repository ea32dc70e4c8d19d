/* Helper of start_bench: the time until a program's first window appears.
 *   fenster_probe --wm             exits 0 when a window manager runs on the display
 *   fenster_probe PROGRAM [ARGS]   starts PROGRAM, waits until a top-level
 *                                  window other than a splash screen is mapped
 *                                  on the display, prints the seconds since the
 *                                  start and the CPU seconds PROGRAM used until
 *                                  then, and ends PROGRAM
 * Every program is watched the same way, so the times compare. Exits 1
 * when no window appeared within 30 s. Needs DISPLAY. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double jetzt(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Whether window `w` or a window within it (a manager's frame holds the
 * client) is a splash screen, by its _NET_WM_WINDOW_TYPE. */
static int splash(Display* d, Window w, int tiefe)
{
    Atom typ = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    Atom spl = XInternAtom(d, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    Atom t;
    int fmt;
    unsigned long n = 0, rest;
    unsigned char* wert = NULL;
    int ist = 0;
    if (XGetWindowProperty(d, w, typ, 0, 8, False, XA_ATOM, &t, &fmt, &n, &rest, &wert) == Success && wert) {
        for (unsigned long i = 0; i < n; ++i)
            if (((Atom*)wert)[i] == spl) ist = 1;
        XFree(wert);
        if (n > 0) return ist;
    }
    if (tiefe >= 2) return 0;
    Window wurzel, eltern, *kinder = NULL;
    unsigned int k = 0;
    if (XQueryTree(d, w, &wurzel, &eltern, &kinder, &k)) {
        for (unsigned int i = 0; i < k && !ist; ++i) ist = splash(d, kinder[i], tiefe + 1);
        if (kinder) XFree(kinder);
    }
    return ist;
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "--wm") == 0) {
        /* An EWMH window manager names its check window on the root. */
        Display* d = XOpenDisplay(NULL);
        if (!d) return 1;
        Atom a = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True), typ;
        int fmt, da = 0;
        unsigned long n = 0, rest;
        unsigned char* wert = NULL;
        if (a != None &&
            XGetWindowProperty(d, DefaultRootWindow(d), a, 0, 1, False, AnyPropertyType, &typ, &fmt, &n, &rest, &wert) ==
                Success &&
            n > 0)
            da = 1;
        if (wert) XFree(wert);
        XCloseDisplay(d);
        return da ? 0 : 1;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: fenster_probe --wm | PROGRAM [ARGS]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "fenster_probe: no display\n");
        return 1;
    }
    Window wurzel = DefaultRootWindow(d);
    XSelectInput(d, wurzel, SubstructureNotifyMask);
    XSync(d, False);
    fflush(stdout);
    double t0 = jetzt();
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        /* What the program prints is none of the measurement's. */
        FILE* nichts = freopen("/dev/null", "w", stdout);
        nichts = freopen("/dev/null", "w", stderr);
        (void)nichts;
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int gesehen = 0;
    int fd = ConnectionNumber(d);
    while (!gesehen && jetzt() - t0 < 30) {
        while (!gesehen && XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && e.xmap.event == wurzel && !e.xmap.override_redirect &&
                !splash(d, e.xmap.window, 0))
                gesehen = 1;
        }
        if (gesehen) break;
        fd_set m;
        FD_ZERO(&m);
        FD_SET(fd, &m);
        struct timeval tv = {0, 100000};
        select(fd + 1, &m, NULL, NULL, &tv);
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) break; /* ended without a window */
    }
    double t = jetzt() - t0;
    kill(pid, SIGKILL); /* no handler may add its work to the count */
    struct rusage ru;
    memset(&ru, 0, sizeof ru);
    wait4(pid, NULL, 0, &ru);
    XCloseDisplay(d);
    if (!gesehen) return 1;
    printf("%.4f %.4f\n", t,
           (double)(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + (double)(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6);
    return 0;
}
