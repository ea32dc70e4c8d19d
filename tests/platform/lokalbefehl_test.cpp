// Local commands: services, conversations and execute strings within one
// process and between two processes (the test binary runs itself again as
// the server), the per-user folder, stale sockets and peers of another user.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <algorithm>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dienste/pruefnaht.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/fensterint.h"
#include "platform/dienste/lokalbefehl.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/tempmuster.h"
#include "tests/umgebung.h"

namespace {

const char* const PROBE = "VelmoProbe";

// ---- The server process -----------------------------------------------------------------
// Started as "<test binary>" with VELMO_LOKAL_KIND set; it serves PROBE,
// writes what its callback sees to VELMO_LOKAL_AUS and ends on "exit".

std::thread::id kindHauptfaden;
bool kindImLoop = false;
HWND kindFenster = 0;
DWORD kindInst = 0;

void kindSchreiben(const std::string& zeile)
{
    std::ofstream aus(std::getenv("VELMO_LOKAL_AUS"), std::ios::app);
    aus << zeile << "\n";
}

HDDEDATA kindRueckruf(UINT typ, UINT, HCONV, HSZ hsz1, HSZ, HDDEDATA daten, ULONG_PTR, ULONG_PTR)
{
    char thema[81];
    DdeQueryString(kindInst, hsz1, thema, sizeof thema, CP_WINANSI);
    if (typ == XTYP_CONNECT) {
        kindSchreiben(std::string("connect ") + thema);
        return TRUE;
    }
    if (typ != XTYP_EXECUTE) return 0;
    char text[512] = {};
    DWORD n = DdeGetData(daten, reinterpret_cast<BYTE*>(text), sizeof text - 1, 0);
    bool gui = std::this_thread::get_id() == kindHauptfaden && kindImLoop;
    kindSchreiben("execute " + std::string(thema) + " " + std::to_string(n) + " " + text);
    kindSchreiben(gui ? "gui ja" : "gui nein");
    if (std::strcmp(text, "exit") == 0) PostMessage(kindFenster, WM_CLOSE, 0, 0);
    return DDE_FACK;
}

LRESULT kindProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(h, m, wp, lp);
}

int kindServer()
{
    kindHauptfaden = std::this_thread::get_id();
    WNDCLASS wc{};
    wc.lpfnWndProc = kindProc;
    wc.lpszClassName = PROBE;
    RegisterClass(&wc);
    kindFenster = CreateWindow(PROBE, "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
    if (plLokalKlasseMelden(PROBE) != 0) return 3;
    DdeInitialize(&kindInst, kindRueckruf, CBF_FAIL_ADVISES | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS, 0);
    HSZ name = DdeCreateStringHandle(kindInst, PROBE, CP_WINANSI);
    if (!DdeNameService(kindInst, name, 0, DNS_REGISTER)) return 4;
    kindSchreiben("bereit");
    kindImLoop = true;
    MSG m;
    while (GetMessage(&m, 0, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    kindImLoop = false;
    DdeNameService(kindInst, name, 0, DNS_UNREGISTER);
    DdeFreeStringHandle(kindInst, name);
    DdeUninitialize(kindInst);
    plLokalEnde();
    return 0;
}

// A client: sends VELMO_LOKAL_TEXT to PROBE on topic "system"; 0 when it
// was acknowledged.
int kindKlient()
{
    DWORD inst = 0;
    DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0);
    HSZ d = DdeCreateStringHandle(inst, PROBE, CP_WINANSI);
    HSZ t = DdeCreateStringHandle(inst, "system", CP_WINANSI);
    HCONV c = DdeConnect(inst, d, t, nullptr);
    if (!c) return 1;
    std::string s = std::getenv("VELMO_LOKAL_TEXT");
    const char* frist = std::getenv("VELMO_LOKAL_FRIST");
    HDDEDATA r = DdeClientTransaction(reinterpret_cast<const BYTE*>(s.c_str()), static_cast<DWORD>(s.size() + 1), c,
                                      0, 0, XTYP_EXECUTE, frist && *frist ? std::atoi(frist) : 5000, nullptr);
    DdeDisconnect(c);
    DdeUninitialize(inst);
    return r ? 0 : 2;
}

// Runs before the tests when this binary was started as a helper process.
const bool kindGelaufen = [] {
    const char* art = std::getenv("VELMO_LOKAL_KIND");
    if (!art) return false;
    int r = std::strcmp(art, "klient") == 0 ? kindKlient() : kindServer();
    std::fflush(nullptr);
    _exit(r);
}();

// ---- Helpers of the tests -----------------------------------------------------------------------

DWORD serverInst = 0;  // the instance of the tests' own service

std::string lesen(const std::string& pfad)
{
    std::ifstream ein(pfad);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

bool warten(const std::function<bool()>& bedingung, int ms)
{
    auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return bedingung();
}

// The address of a socket path of any length, as a peer of another program
// names it: a path longer than an address holds through its folder, opened
// as `*ordner` (closed by the caller), as /proc/self/fd/N/<file>.
sockaddr_un sockAdresse(const std::string& sock, int* ordner)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::string p = sock;
    *ordner = -1;
    if (p.size() >= sizeof a.sun_path) {
        const size_t s = p.rfind('/');
        *ordner = open(p.substr(0, s).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        p = "/proc/self/fd/" + std::to_string(*ordner) + p.substr(s);
    }
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
    return a;
}

class LokalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        (void)kindGelaufen;
        // The folder is set before anything starts the window system: its
        // font library reads the environment on a thread of its own.
        std::string vorlage = tempMuster("velmo-lokal-");
        ASSERT_NE(mkdtemp(vorlage.data()), nullptr);
        laufzeit = vorlage;
        const char* alt = std::getenv("XDG_RUNTIME_DIR");
        altLaufzeit = alt ? std::optional<std::string>(alt) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", laufzeit.c_str(), 1);
        ausgabe = laufzeit + "/kind.txt";
        plLokalEnde();
        serverInst = 0;
        plFensterSystemEnde();
    }
    void TearDown() override
    {
        for (pid_t p : kinder) {
            kill(p, SIGKILL);
            waitpid(p, nullptr, 0);
        }
        plLokalEnde();
        plFensterSystemEnde();
        std::string befehl = "rm -rf '" + laufzeit + "'";
        EXPECT_EQ(std::system(befehl.c_str()), 0);
        // The program's own folder again, for the cases after this one.
        umgebungSetzen("XDG_RUNTIME_DIR", altLaufzeit ? altLaufzeit->c_str() : nullptr);
    }
    std::optional<std::string> altLaufzeit;
    pid_t kindStarten(const char* art, const std::string& text = "", int fristMs = 0)
    {
        pid_t p = fork();
        if (p == 0) {
            if (fristMs > 0) setenv("VELMO_LOKAL_FRIST", std::to_string(fristMs).c_str(), 1);
            setenv("VELMO_LOKAL_KIND", art, 1);
            setenv("VELMO_LOKAL_AUS", ausgabe.c_str(), 1);
            setenv("VELMO_LOKAL_TEXT", text.c_str(), 1);
            setenv("VELMO_BACKEND", "headless", 1);
            execl("/proc/self/exe", "platform_tests", static_cast<char*>(nullptr));
            _exit(127);
        }
        kinder.push_back(p);
        return p;
    }
    pid_t serverStarten()
    {
        pid_t p = kindStarten("server");
        EXPECT_TRUE(warten([] { return plLokalServerLebt(PROBE); }, 20000)) << "der Server kam nicht hoch";
        return p;
    }
    // The exit code of the child, -1 when it did not end in time.
    int serverEnde(pid_t p, int ms = 20000)
    {
        int status = 0;
        bool fertig = warten([&] { return waitpid(p, &status, WNOHANG) == p; }, ms);
        if (!fertig) return -1;
        kinder.erase(std::remove(kinder.begin(), kinder.end(), p), kinder.end());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    HDDEDATA senden(DWORD, HCONV conv, const std::string& text, DWORD* ergebnis = nullptr)
    {
        return DdeClientTransaction(reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1),
                                    conv, 0, 0, XTYP_EXECUTE, 10000, ergebnis);
    }
    std::string laufzeit, ausgabe;
    std::vector<pid_t> kinder;
};

std::string muster(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// ---- Two processes ------------------------------------------------------------------------------------

TEST_F(LokalTest, SecondProcessFindsTheFirstAndItsCommandsArriveOnItsGuiThread)
{
    pid_t server = serverStarten();
    DWORD inst = 0;
    ASSERT_EQ(DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    // Single-instance test: no window of the class here, but a live server.
    EXPECT_EQ(FindWindow("velmoprobe", nullptr), PL_LOKAL_FREMDES_FENSTER);
    EXPECT_FALSE(IsWindow(PL_LOKAL_FREMDES_FENSTER));
    EXPECT_EQ(FindWindow("AndereKlasse", nullptr), 0u);
    // The name is taken: this process cannot register it too.
    HSZ dienst = DdeCreateStringHandle(inst, "VELMOPROBE", CP_WINANSI);
    HSZ thema = DdeCreateStringHandle(inst, "system", CP_WINANSI);
    EXPECT_EQ(DdeNameService(inst, dienst, 0, DNS_REGISTER), 0u);

    HCONV conv = DdeConnect(inst, dienst, thema, nullptr);
    ASSERT_NE(conv, 0u);
    DWORD ergebnis = 0;
    EXPECT_EQ(senden(inst, conv, muster(300), &ergebnis), static_cast<HDDEDATA>(TRUE));
    EXPECT_TRUE(ergebnis & DDE_FACK);
    EXPECT_EQ(senden(inst, conv, "exit"), static_cast<HDDEDATA>(TRUE));
    DdeDisconnect(conv);
    EXPECT_EQ(serverEnde(server), 0);

    std::string erwartet = "bereit\nconnect system\nexecute system 301 " + muster(300) +
                           "\ngui ja\nexecute system 5 exit\ngui ja\n";
    EXPECT_EQ(lesen(ausgabe), erwartet);
    EXPECT_FALSE(plLokalServerLebt(PROBE));  // a clean end removes the socket
    DdeFreeStringHandle(inst, dienst);
    DdeFreeStringHandle(inst, thema);
    DdeUninitialize(inst);
}

TEST_F(LokalTest, KilledServersStaleSocketDoesNotBlockTheNextStart)
{
    pid_t erster = serverStarten();
    std::string sock = plLokalOrdner() + "/velmoprobe.sock";
    kill(erster, SIGKILL);
    EXPECT_EQ(serverEnde(erster), -2);
    struct stat st;
    ASSERT_EQ(lstat(sock.c_str(), &st), 0);  // left behind
    EXPECT_FALSE(plLokalServerLebt(PROBE));

    std::remove(ausgabe.c_str());
    pid_t zweiter = serverStarten();
    DWORD inst = 0;
    DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0);
    HSZ dienst = DdeCreateStringHandle(inst, PROBE, CP_WINANSI);
    HSZ thema = DdeCreateStringHandle(inst, "system", CP_WINANSI);
    HCONV conv = DdeConnect(inst, dienst, thema, nullptr);
    ASSERT_NE(conv, 0u);
    EXPECT_TRUE(senden(inst, conv, "exit"));
    DdeDisconnect(conv);
    EXPECT_EQ(serverEnde(zweiter), 0);
    DdeUninitialize(inst);
}

// A socket address holds 107 bytes; a runtime folder whose socket path is
// longer (a deep temporary folder) serves all the same: a start, its stale
// socket after a kill, the next start, an exit that removes the socket.
TEST_F(LokalTest, ARuntimeFolderDeeperThanASocketAddressServesAllTheSame)
{
    std::string tief = laufzeit;
    while (tief.size() < 120) tief += "/Laufzeitordner";
    std::filesystem::create_directories(tief);
    setenv("XDG_RUNTIME_DIR", tief.c_str(), 1);
    pid_t erster = serverStarten();
    ASSERT_GE((plLokalOrdner() + "/velmoprobe.sock").size(), sizeof(sockaddr_un::sun_path));
    kill(erster, SIGKILL);
    EXPECT_EQ(serverEnde(erster), -2);
    EXPECT_FALSE(plLokalServerLebt(PROBE));

    pid_t zweiter = serverStarten();
    DWORD inst = 0;
    DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0);
    HSZ dienst = DdeCreateStringHandle(inst, PROBE, CP_WINANSI);
    HSZ thema = DdeCreateStringHandle(inst, "system", CP_WINANSI);
    HCONV conv = DdeConnect(inst, dienst, thema, nullptr);
    ASSERT_NE(conv, 0u);
    EXPECT_TRUE(senden(inst, conv, "exit"));
    DdeDisconnect(conv);
    EXPECT_EQ(serverEnde(zweiter), 0);
    EXPECT_FALSE(plLokalServerLebt(PROBE));
    EXPECT_FALSE(std::filesystem::exists(plLokalOrdner() + "/velmoprobe.sock"));
    DdeUninitialize(inst);
}

// ---- One process ------------------------------------------------------------------------------------------

std::vector<std::string> protokoll;
bool verbindenErlaubt = true;

HDDEDATA serverRueckruf(UINT typ, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA daten, ULONG_PTR, ULONG_PTR)
{
    char a[81] = {}, b[81] = {};
    DdeQueryString(serverInst, hsz1, a, sizeof a, CP_WINANSI);
    DdeQueryString(serverInst, hsz2, b, sizeof b, CP_WINANSI);
    switch (typ) {
    case XTYP_CONNECT: protokoll.push_back(std::string("connect ") + a + " " + b); return verbindenErlaubt;
    case XTYP_CONNECT_CONFIRM: protokoll.push_back("confirm"); return 0;
    case XTYP_DISCONNECT: protokoll.push_back("disconnect"); return 0;
    case XTYP_EXECUTE: {
        DWORD n = 0;
        const BYTE* p = DdeAccessData(daten, &n);
        protokoll.push_back(std::string("execute ") + a + " " + std::to_string(n) + " " +
                            reinterpret_cast<const char*>(p));
        DdeUnaccessData(daten);
        DdeFreeDataHandle(daten);  // as the program's callback does
        return DDE_FACK;
    }
    default: return 0;
    }
}

TEST_F(LokalTest, ServiceInTheSameProcessIsCalledDirectlyWithNamesIgnoringCase)
{
    protokoll.clear();
    verbindenErlaubt = true;
    ASSERT_EQ(DdeInitialize(&serverInst, serverRueckruf, 0, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    HSZ name = DdeCreateStringHandle(serverInst, "Velmo", CP_WINANSI);
    ASSERT_NE(DdeNameService(serverInst, name, 0, DNS_REGISTER), 0u);

    DWORD client = 0;
    DdeInitialize(&client, nullptr, APPCMD_CLIENTONLY, 0);
    HSZ d = DdeCreateStringHandle(client, "VELMO", CP_WINANSI);
    HSZ t = DdeCreateStringHandle(client, "Option", CP_WINANSI);
    EXPECT_EQ(DdeCmpStringHandles(d, name), 0);
    HCONV conv = DdeConnect(client, d, t, nullptr);
    ASSERT_NE(conv, 0u);
    EXPECT_TRUE(senden(client, conv, "-S=2"));
    EXPECT_TRUE(senden(client, conv, muster(250)));
    EXPECT_TRUE(DdeDisconnect(conv));
    std::vector<std::string> erwartet = {"connect Option Velmo", "confirm", "execute Option 5 -S=2",
                                         "execute Option 251 " + muster(250), "disconnect"};
    EXPECT_EQ(protokoll, erwartet);

    // Refused by the callback, and a name nobody serves.
    verbindenErlaubt = false;
    EXPECT_EQ(DdeConnect(client, d, t, nullptr), 0u);
    EXPECT_EQ(DdeGetLastError(client), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
    HSZ fremd = DdeCreateStringHandle(client, "ZVKView", CP_WINANSI);
    EXPECT_EQ(DdeConnect(client, fremd, t, nullptr), 0u);
    EXPECT_EQ(DdeGetLastError(client), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
    DdeUninitialize(client);
    DdeUninitialize(serverInst);
    EXPECT_FALSE(plLokalServerLebt("Velmo"));
}

TEST_F(LokalTest, ServiceServedByTheMessageLoopAnswersAnotherProcess)
{
    // A client process talks to the service of this process, served by the
    // message loop: its wait watches the sockets, and no timer polls them
    // (an idle program sleeps).
    protokoll.clear();
    verbindenErlaubt = true;
    DdeInitialize(&serverInst, serverRueckruf, CBF_SKIP_CONNECT_CONFIRMS | CBF_SKIP_DISCONNECTS, 0);
    HSZ name = DdeCreateStringHandle(serverInst, PROBE, CP_WINANSI);
    ASSERT_NE(DdeNameService(serverInst, name, 0, DNS_REGISTER), 0u);
    EXPECT_EQ(plNachrichtTimerAnzahl(), 0) << "no polling timer";
    pid_t p = kindStarten("klient", "open /tmp/x");
    int status = -1;
    // A timer of the test bounds each wait, should the child be gone
    // between the look and the wait.
    const UINT_PTR schranke = SetTimer(0, 0, 200, nullptr);
    ASSERT_TRUE(warten(
        [&] {
            WaitMessage();
            MSG m;
            while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
            return waitpid(p, &status, WNOHANG) == p;
        },
        20000));
    KillTimer(0, schranke);
    kinder.clear();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"connect system VelmoProbe", "execute system 12 open /tmp/x"}));
    DdeUninitialize(serverInst);
    EXPECT_EQ(plNachrichtTimerAnzahl(), 0);
}

DWORD gehalten = 0;

HDDEDATA haltenderRueckruf(UINT typ, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    if (typ == XTYP_CONNECT) return 1;
    if (typ == XTYP_EXECUTE) gehalten = plLokalAntwortHalten();
    return DDE_FNOTPROCESSED;  // not what the client gets: the answer is held
}

// A server that must first ask its user holds the answer: the client,
// whose own time-out is far shorter, waits and gets the outcome given
// later, done or not done.
TEST_F(LokalTest, AHeldAnswerReachesAClientThatWaitsLongerThanItsTimeOut)
{
    DdeInitialize(&serverInst, haltenderRueckruf, CBF_SKIP_CONNECT_CONFIRMS | CBF_SKIP_DISCONNECTS, 0);
    HSZ name = DdeCreateStringHandle(serverInst, PROBE, CP_WINANSI);
    ASSERT_NE(DdeNameService(serverInst, name, 0, DNS_REGISTER), 0u);
    for (const DWORD antwort : {static_cast<DWORD>(DDE_FACK), static_cast<DWORD>(DDE_FNOTPROCESSED)}) {
        SCOPED_TRACE(antwort);
        gehalten = 0;
        pid_t p = kindStarten("klient", "open /tmp/x", 200);
        int status = -1;
        ASSERT_TRUE(warten([&] { return plLokalPollen(20), gehalten != 0; }, 20000));
        // Four times the client's time-out.
        const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        while (std::chrono::steady_clock::now() < bis) plLokalPollen(20);
        EXPECT_EQ(waitpid(p, &status, WNOHANG), 0) << "the client still waits";
        plLokalAntworten(gehalten, antwort);
        ASSERT_TRUE(warten([&] { return plLokalPollen(20), waitpid(p, &status, WNOHANG) == p; }, 20000));
        kinder.erase(std::remove(kinder.begin(), kinder.end(), p), kinder.end());
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), antwort == DDE_FACK ? 0 : 2);
    }
    DdeUninitialize(serverInst);
}

TEST_F(LokalTest, FolderAndSocketAreForThisUserOnly)
{
    std::string ordner = plLokalOrdner();
    // One folder per desktop session in the per-user folder.
    ASSERT_EQ(ordner, laufzeit + "/velmo/ohne-anzeige");
    ASSERT_EQ(plLokalKlasseMelden(PROBE), 0);
    struct stat st;
    ASSERT_EQ(stat(ordner.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((ordner + "/velmoprobe.sock").c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    plLokalKlasseAbmelden(PROBE);
    EXPECT_NE(stat((ordner + "/velmoprobe.sock").c_str(), &st), 0);

    EXPECT_EQ(plLokalOrdnerGrund(), "");

    // A folder of another user, or a link in its place, is refused, and
    // why is kept for the message that names it.
    ASSERT_EQ(chown(ordner.c_str(), 65534, 65534), 0);
    EXPECT_EQ(plLokalOrdner(), "");
    EXPECT_EQ(plLokalOrdnerGrund(), ordner + " geh\xF6rt einem anderen Benutzer (Nummer 65534, nicht " +
                                        std::to_string(geteuid()) + ")");
    EXPECT_EQ(plLokalKlasseMelden(PROBE), -1);
    ASSERT_EQ(rmdir(ordner.c_str()), 0);
    ASSERT_EQ(mkdir((laufzeit + "/woanders").c_str(), 0700), 0);
    ASSERT_EQ(symlink((laufzeit + "/woanders").c_str(), ordner.c_str()), 0);
    EXPECT_EQ(plLokalOrdner(), "");
    EXPECT_EQ(plLokalOrdnerGrund(), ordner + " ist ein Verweis (symbolischer Link), kein eigener Ordner");
}

TEST_F(LokalTest, PeerOfAnotherUserIsRefused)
{
    protokoll.clear();
    verbindenErlaubt = true;
    DdeInitialize(&serverInst, serverRueckruf, 0, 0);
    HSZ name = DdeCreateStringHandle(serverInst, PROBE, CP_WINANSI);
    ASSERT_NE(DdeNameService(serverInst, name, 0, DNS_REGISTER), 0u);
    std::string ordner = plLokalOrdner();
    std::string sock = ordner + "/velmoprobe.sock";
    // Open the way on purpose, so that only the peer check stands.
    ASSERT_EQ(chmod(laufzeit.c_str(), 0755), 0);
    ASSERT_EQ(chmod((laufzeit + "/velmo").c_str(), 0755), 0);
    ASSERT_EQ(chmod(ordner.c_str(), 0777), 0);
    ASSERT_EQ(chmod(sock.c_str(), 0666), 0);
    pid_t p = fork();
    if (p == 0) {
        // The socket by its name in the folder: a path of any length.
        if (chdir(ordner.c_str()) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", "velmoprobe.sock");
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(3);
        const char anfrage[] = {'C', 14, 0, 0, 0, 'V', 'e', 'l', 'm', 'o', 'P', 'r', 'o', 'b', 'e', 0, 's', 0, 0};
        // Refused: the connection ends without an answer (the send may
        // already find it closed).
        if (send(fd, anfrage, sizeof anfrage, MSG_NOSIGNAL) < 0) _exit(0);
        char b;
        ssize_t n = recv(fd, &b, 1, 0);
        _exit(n <= 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_TRUE(warten(
        [&] {
            plLokalPollen(10);
            return waitpid(p, &status, WNOHANG) == p;
        },
        10000));
    kinder.clear();
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(protokoll.empty());  // the callback never saw it
    DdeUninitialize(serverInst);
}

TEST_F(LokalTest, StaleSocketFileIsReplacedAndNamesBecomeSafeFileNames)
{
    std::string ordner = plLokalOrdner();
    std::string sock = ordner + "/velmoprobe.sock";
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    int sockOrdner = -1;
    sockaddr_un a = sockAdresse(sock, &sockOrdner);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    if (sockOrdner >= 0) close(sockOrdner);
    close(fd);  // the file stays, nobody listens: a dead process's socket
    EXPECT_FALSE(plLokalServerLebt(PROBE));
    EXPECT_EQ(plLokalKlasseMelden(PROBE), 0);
    EXPECT_TRUE(plLokalServerLebt("VELMOPROBE"));

    // A plain file of that name is not taken for a socket and stays.
    ASSERT_EQ(plLokalKlasseMelden("Name mit/Schr\xE4gstrich"), 0);
    struct stat st;
    EXPECT_EQ(stat((ordner + "/name%20mit%2Fschr%E4gstrich.sock").c_str(), &st), 0);
    std::ofstream(ordner + "/datei.sock") << "x";
    EXPECT_EQ(plLokalKlasseMelden("Datei"), -1);
    EXPECT_EQ(lesen(ordner + "/datei.sock"), "x");
}

}  // namespace

namespace {

// A raw peer on the service's socket: connected to PROBE on topic "s".
int rohVerbinden()
{
    const std::string sock = plLokalOrdner() + "/velmoprobe.sock";
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    int sockOrdner = -1;
    sockaddr_un a = sockAdresse(sock, &sockOrdner);
    const int r = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (sockOrdner >= 0) close(sockOrdner);
    if (r != 0) return -1;
    const char anfrage[] = {'C', 14, 0, 0, 0, 'V', 'e', 'l', 'm', 'o', 'P', 'r', 'o', 'b', 'e', 0, 's', 0, 0};
    if (send(fd, anfrage, sizeof anfrage, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof anfrage)) return -1;
    fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

bool offen(int fd)
{
    char b[65536];
    for (;;) {
        const ssize_t n = recv(fd, b, sizeof b, 0);
        if (n > 0) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

}  // namespace

TEST_F(LokalTest, APeerThatNeverReadsItsAnswersDoesNotHoldUpTheLoop)
{
    // Each answer the socket could not take waited up to a second.
    protokoll.clear();
    verbindenErlaubt = true;
    DdeInitialize(&serverInst, serverRueckruf, 0, 0);
    HSZ name = DdeCreateStringHandle(serverInst, PROBE, CP_WINANSI);
    ASSERT_NE(DdeNameService(serverInst, name, 0, DNS_REGISTER), 0u);
    const int fd = rohVerbinden();
    ASSERT_GE(fd, 0);
    const char e[] = {'E', 2, 0, 0, 0, 'x', 0};
    std::string viele;
    for (int i = 0; i < 2000; ++i) viele.append(e, sizeof e);
    const auto anfang = std::chrono::steady_clock::now();
    size_t gesendet = 0;
    int runden = 0;
    // The peer sends 100,000 requests and reads none of the answers.
    while (runden < 50 && std::chrono::steady_clock::now() - anfang < std::chrono::seconds(20)) {
        const ssize_t n = send(fd, viele.data(), viele.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) gesendet += static_cast<size_t>(n);
        plLokalPollen(0);
        if (n == static_cast<ssize_t>(viele.size())) ++runden;
    }
    // A second's wait per answer would take days; a loaded machine takes
    // about ten seconds: every request is sent inside the twenty.
    EXPECT_EQ(runden, 50) << gesendet << " bytes sent";
    close(fd);
    plLokalPollen(0);
    DdeUninitialize(serverInst);
}

TEST_F(LokalTest, AnOverlongFrameEndsTheConnectionAsItsHeaderArrives)
{
    protokoll.clear();
    verbindenErlaubt = true;
    DdeInitialize(&serverInst, serverRueckruf, 0, 0);
    HSZ name = DdeCreateStringHandle(serverInst, PROBE, CP_WINANSI);
    ASSERT_NE(DdeNameService(serverInst, name, 0, DNS_REGISTER), 0u);
    const int fd = rohVerbinden();
    ASSERT_GE(fd, 0);
    plLokalPollen(0);
    ASSERT_TRUE(offen(fd));
    // A header announcing 2 MiB, then a peer writing as fast as it can for
    // up to 3 s: the reads once went on as long as bytes kept coming.
    const char kopf[] = {'E', 0, 0, 0x20, 0};
    ASSERT_EQ(send(fd, kopf, sizeof kopf, MSG_NOSIGNAL), 5);
    std::thread schreiber([fd] {
        const std::string fuell(16384, 'x');
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < bis) {
            if (send(fd, fuell.data(), fuell.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) break;
        }
    });
    const auto anfang = std::chrono::steady_clock::now();
    plLokalPollen(100);
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(1));
    schreiber.join();
    EXPECT_FALSE(offen(fd));
    close(fd);
    DdeUninitialize(serverInst);
}

TEST_F(LokalTest, PeersAreBoundedAndAHalfFrameIsNotWaitedForForever)
{
    // 200 peers each holding a half frame took the program from 140 to
    // 621 MB, and none was ever dropped.
    protokoll.clear();
    verbindenErlaubt = true;
    DdeInitialize(&serverInst, serverRueckruf, 0, 0);
    HSZ name = DdeCreateStringHandle(serverInst, PROBE, CP_WINANSI);
    ASSERT_NE(DdeNameService(serverInst, name, 0, DNS_REGISTER), 0u);
    plLokalHalbWartenSetzen(300);
    std::vector<int> peers;
    const char halb[] = {'E', 100, 0, 0, 0, 'x', 'y'};  // announces 100 bytes, sends 2
    for (int i = 0; i < 40; ++i) {
        const int fd = rohVerbinden();
        ASSERT_GE(fd, 0);
        EXPECT_EQ(send(fd, halb, sizeof halb, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof halb));
        peers.push_back(fd);
        plLokalPollen(0);
    }
    EXPECT_EQ(plLokalPeerZahl(), PL_LOKAL_PEERSUP);
    size_t offene = 0;
    for (int fd : peers) offene += offen(fd) ? 1 : 0;
    EXPECT_EQ(offene, PL_LOKAL_PEERSUP) << "the peers over the bound are closed as they come";

    // Past the wait every half frame's peer goes; a peer in a conversation
    // with nothing owed stays.
    EXPECT_TRUE(warten([] { return plLokalPollen(10), plLokalPeerZahl() == 0; }, 5000)) << plLokalPeerZahl();
    for (int fd : peers) {
        EXPECT_FALSE(offen(fd));
        close(fd);
    }
    const int still = rohVerbinden();
    ASSERT_GE(still, 0);
    for (int i = 0; i < 60; ++i) plLokalPollen(10);
    EXPECT_EQ(plLokalPeerZahl(), 1u);
    EXPECT_TRUE(offen(still)) << "a quiet conversation is no half frame";
    close(still);
    plLokalPollen(0);
    plLokalHalbWartenSetzen(0);
    DdeUninitialize(serverInst);
}
