// Shell and system services; see shell.h. Prefix `shell` for file helpers.
// Calls the locations, the file-system boundary, the code page conversion
// and the C library.
#include "platform/dateien/shell.h"
#include "platform/dateien/pruefnaht.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/basis/cp1252.h"
#include "platform/dateien/dateisys.h"
#include "platform/dateien/orte.h"
#include "platform/dateien/ressource.h"

namespace {

// Replaceable hooks, each installed through its plShell...Setzen call. A null hook means the call
// sites use the built-in behaviour instead: shellStandardStarter, shellStandardZuordnung, or
// stderr tracing.
plShellStarterFn shellStarter = nullptr;
plShellZuordnungFn shellZuordnung = nullptr;
plShellDebugSenkeFn shellSenke = nullptr;

// Copies `s` into a Windows-style buffer: the length without terminator,
// or the size needed when it does not fit (nothing useful written then).
DWORD shellKopieren(const std::string& s, LPSTR buf, DWORD size)
{
    // Example: s = "abc" needs 4 bytes. With size 3 or less the call lands here and returns 4;
    // with size 4 it copies "abc" and its NUL and returns 3. A null buffer always gets the needed
    // size.
    if (!buf || size <= s.size()) {
        if (buf && size) buf[0] = '\0';
        return static_cast<DWORD>(s.size() + 1);
    }
    std::memcpy(buf, s.c_str(), s.size() + 1);
    return static_cast<DWORD>(s.size());
}

// Starts woerter[0] with the other words as its arguments, working in `ordner` (an empty folder
// means the current one). Returns 0 when the exec took place, and -1 when a pipe, a fork or the
// exec failed.
int shellStandardStarter(const std::vector<std::string>& woerter, const std::string& ordner)
{
    if (woerter.empty()) return -1;
    // The argv entries point into the strings of `woerter`; the child's copy of memory keeps them
    // valid up to execvp.
    std::vector<char*> argv;
    for (const std::string& w : woerter) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    int rohr[2];
    // Close-on-exec carries the report: a successful execvp closes the grandchild's write end
    // without writing to it, so the parent's read sees end of file.
    if (pipe2(rohr, O_CLOEXEC) != 0) return -1;
    pid_t kind = fork();
    if (kind < 0) {
        close(rohr[0]);
        close(rohr[1]);
        return -1;
    }
    if (kind == 0) {
        // Detach twice so the program is nobody's child here; report an
        // exec failure through the pipe.
        close(rohr[0]);
        setsid();
        // The intermediate child exits at once and is reaped by the waitpid below. The grandchild
        // loses its parent and so leaves no child for this process to reap.
        pid_t enkel = fork();
        // Exit status 1 when the second fork fails, which the parent turns into -1.
        if (enkel != 0) _exit(enkel < 0 ? 1 : 0);
        if (!ordner.empty() && chdir(ordner.c_str()) != 0) _exit(127);
        execvp(argv[0], argv.data());
        char f = 1;
        ssize_t unused = write(rohr[1], &f, 1);
        (void)unused;
        _exit(127);
    }
    // The parent drops its own write end so that read can reach end of file once the grandchild
    // has exec'd or exited.
    close(rohr[1]);
    int status = 0;
    waitpid(kind, &status, 0);
    char f = 0;
    // The write end closes on a successful exec (close-on-exec).
    ssize_t n = read(rohr[0], &f, 1);
    close(rohr[0]);
    // A failed second fork or an abnormal end of the intermediate child counts as a failed start.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return n > 0 ? -1 : 0;
}

int shellStarten(const std::vector<std::string>& woerter, const std::string& ordner)
{
    // Every start goes through here, so a starter installed by a test receives the same words and
    // folder the default would run.
    return (shellStarter ? shellStarter : shellStandardStarter)(woerter, ordner);
}

std::string shellEcht(const char* sys)
{
    std::string echt;
    // Maps a path in code page 1252 (with '\' or '/') through the file-system boundary. Empty for
    // null or when plDsPfad fails.
    if (!sys || plDsPfad(sys, &echt) != 0) return std::string();
    return echt;
}

bool shellIstProgramm(const std::string& echt)
{
    struct stat st;
    // Must be a regular file the process may execute: an executable directory fails the S_ISREG
    // test.
    return stat(echt.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(echt.c_str(), X_OK) == 0;
}

std::string shellOrdnerVon(const std::string& pfad)
{
    // Examples: "/usr/bin/x" gives "/usr/bin", "/x" gives "/", and "x" gives an empty string.
    size_t p = pfad.rfind('/');
    if (p == std::string::npos) return std::string();
    return p == 0 ? std::string("/") : pfad.substr(0, p);
}

// A program name without '/' searched in PATH; the real path or empty.
std::string shellImPfad(const std::string& name)
{
    // A name that already contains a slash is checked as it stands and is not searched.
    if (name.find('/') != std::string::npos) return shellIstProgramm(name) ? name : std::string();
    const char* pfad = std::getenv("PATH");
    // An unset PATH falls back to "/usr/bin:/bin". Empty entries are skipped, so they never stand
    // for the current folder.
    std::stringstream s(pfad ? pfad : "/usr/bin:/bin");
    std::string teil;
    while (std::getline(s, teil, ':')) {
        if (teil.empty()) continue;
        std::string k = teil + "/" + name;
        if (shellIstProgramm(k)) return k;
    }
    return std::string();
}

std::string shellBefehlAusgabe(const std::string& befehl)
{
    std::string aus;
    // Runs the command through the shell, which is why callers quote every argument with
    // shellQuote. The output is read in 512-byte chunks until end of file.
    FILE* f = popen(befehl.c_str(), "r");
    if (!f) return aus;
    char puffer[512];
    size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) aus.append(puffer, n);
    pclose(f);
    while (!aus.empty() && (aus.back() == '\n' || aus.back() == '\r' || aus.back() == ' ')) aus.pop_back();
    return aus;
}

std::string shellQuote(const std::string& s)
{
    // The whole text goes in single quotes, and each quote inside becomes '\'' (close, escaped
    // quote, reopen): it's turns into 'it'\''s'.
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// The Exec line's program of a .desktop file found in the XDG data folders.
std::string shellDesktopProgramm(const std::string& desktop)
{
    // Search order: XDG_DATA_HOME (else ~/.local/share), then each XDG_DATA_DIRS entry (default
    // /usr/local/share and /usr/share). The first file that has a usable Exec line wins.
    std::vector<std::string> ordner;
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* heim = std::getenv("HOME");
    if (home && *home)
        ordner.push_back(home);
    else if (heim)
        ordner.push_back(std::string(heim) + "/.local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream s(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    std::string teil;
    while (std::getline(s, teil, ':'))
        if (!teil.empty()) ordner.push_back(teil);
    for (const std::string& o : ordner) {
        std::ifstream f(o + "/applications/" + desktop);
        std::string zeile;
        while (f && std::getline(f, zeile)) {
            // rfind with position 0 is a prefix test for "Exec=".
            if (zeile.rfind("Exec=", 0) != 0) continue;
            // The Exec value is split the way WinExec splits a line. Only the first word is used,
            // so field codes such as %U are dropped.
            std::vector<std::string> w = plShellWoerter(zeile.c_str() + 5);
            if (w.empty()) continue;
            std::string p = shellImPfad(w[0]);
            // A program not found in PATH is returned as written in the Exec line.
            return p.empty() ? w[0] : p;
        }
    }
    return std::string();
}

bool shellStandardZuordnung(const std::string& datei, std::string* programm)
{
    // Two lookups, both needing xdg-mime: "query filetype" gives the MIME type, then "query
    // default" gives the .desktop file name for that type.
    if (shellImPfad("xdg-mime").empty()) return false;
    std::string typ = shellBefehlAusgabe("xdg-mime query filetype " + shellQuote(datei) + " 2>/dev/null");
    if (typ.empty()) return false;
    std::string desktop = shellBefehlAusgabe("xdg-mime query default " + shellQuote(typ) + " 2>/dev/null");
    if (desktop.empty()) return false;
    *programm = shellDesktopProgramm(desktop);
    return !programm->empty();
}

std::string shellLocaleName()
{
    // The first of LC_ALL, LC_NUMERIC and LANG that is set and not empty, else "C". Example: with
    // only LANG=de_AT.UTF-8 set, the result is "de_AT.UTF-8".
    for (const char* v : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* w = std::getenv(v);
        if (w && *w) return w;
    }
    return "C";
}

}  // namespace

// Quotes toggle blank-keeping and are dropped without ending a word. Example: a "b c"d gives the
// words "a" and "b cd". An unclosed quote runs to the end of the line, and null gives no words.
std::vector<std::string> plShellWoerter(const char* zeile)
{
    std::vector<std::string> w;
    if (!zeile) return w;
    const char* p = zeile;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::string wort;
        bool zitat = false;
        while (*p && (zitat || (*p != ' ' && *p != '\t'))) {
            if (*p == '"')
                zitat = !zitat;
            else
                wort += *p;
            ++p;
        }
        w.push_back(wort);
    }
    return w;
}

HINSTANCE ShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR dir, int)
{
    if (!file || !*file) return SE_ERR_FNF;
    // A web address names no file: the desktop's opener takes it as it is.
    if (strncasecmp(file, "http://", 7) == 0 || strncasecmp(file, "https://", 8) == 0) {
        std::vector<std::string> woerter = {"xdg-open", plCpNachUtf8(file)};
        return shellStarten(woerter, std::string()) != 0 ? SE_ERR_NOASSOC : 33;
    }
    std::string echt = shellEcht(file);
    struct stat st;
    if (echt.empty() || stat(echt.c_str(), &st) != 0) {
        // A bare program name may still be on PATH.
        std::string p = std::strchr(file, '/') || std::strchr(file, '\\') ? std::string() : shellImPfad(file);
        if (p.empty()) return SE_ERR_FNF;
        echt = p;
    }
    std::string ordner = dir && *dir ? shellEcht(dir) : std::string();
    // Any verb other than "open", null or empty sends even a program to xdg-open instead of
    // running it.
    bool oeffnen = !verb || !*verb || std::strcmp(verb, "open") == 0;
    std::vector<std::string> woerter;
    if (oeffnen && shellIstProgramm(echt)) {
        woerter.push_back(echt);
        // params are split like a command line, and each word is converted to UTF-8. Documents
        // handed to xdg-open ignore params.
        for (std::string& w : plShellWoerter(params)) woerter.push_back(plCpNachUtf8(w));
    } else {
        // A document's working folder defaults to its own folder. A program keeps the current
        // folder when dir is empty.
        if (ordner.empty()) ordner = shellOrdnerVon(echt);
        woerter = {"xdg-open", echt};
    }
    if (shellStarten(woerter, ordner) != 0) return SE_ERR_NOASSOC;
    return 33;
}

HINSTANCE FindExecutable(LPCSTR file, LPCSTR dir, LPSTR result)
{
    // The result is cleared first, so every failure leaves an empty string behind.
    if (result) result[0] = '\0';
    if (!file || !*file) return SE_ERR_FNF;
    std::string name = file;
    std::replace(name.begin(), name.end(), '\\', '/');
    // A relative name is joined to dir with exactly one '/': dir "docs/" or "docs" and "a.txt"
    // both give "docs/a.txt".
    if (name[0] != '/' && dir && *dir) {
        std::string d = dir;
        std::replace(d.begin(), d.end(), '\\', '/');
        name = d + (d.back() == '/' ? "" : "/") + name;
    }
    std::string echt = shellEcht(name.c_str());
    struct stat st;
    if (echt.empty() || stat(echt.c_str(), &st) != 0) return SE_ERR_FNF;
    std::string programm;
    // An executable file is its own program. Anything else asks the association hook, or xdg-mime
    // by default.
    if (shellIstProgramm(echt))
        programm = echt;
    else if (!(shellZuordnung ? shellZuordnung : shellStandardZuordnung)(echt, &programm))
        return SE_ERR_NOASSOC;
    std::string cp = plCpAusUtf8Melden(programm, "FindExecutable");
    if (result) {
        // result is taken to hold MAX_PATH bytes, so longer names are cut to 259 characters.
        size_t n = std::min(cp.size(), static_cast<size_t>(MAX_PATH - 1));
        std::memcpy(result, cp.data(), n);
        result[n] = '\0';
    }
    return 33;
}

UINT WinExec(LPCSTR cmdLine, UINT)
{
    std::vector<std::string> w = plShellWoerter(cmdLine);
    if (w.empty()) return ERROR_FILE_NOT_FOUND;
    std::string prog;
    // A bare name tries the program folder (plOrtProgramm) first, then PATH. A name with a
    // separator only goes through the file-system boundary.
    if (w[0].find('/') == std::string::npos && w[0].find('\\') == std::string::npos) {
        std::string imOrdner = shellEcht((plOrtProgramm() + "/" + w[0]).c_str());
        if (!imOrdner.empty() && shellIstProgramm(imOrdner)) prog = imOrdner;
        if (prog.empty()) prog = shellImPfad(plCpNachUtf8(w[0]));
    } else {
        std::string e = shellEcht(w[0].c_str());
        if (!e.empty() && shellIstProgramm(e)) prog = e;
    }
    if (prog.empty()) return ERROR_FILE_NOT_FOUND;
    std::vector<std::string> woerter{prog};
    for (size_t i = 1; i < w.size(); ++i) woerter.push_back(plCpNachUtf8(w[i]));
    // 33 on success. A failed start reports ERROR_FILE_NOT_FOUND (2), like a missing program.
    return shellStarten(woerter, std::string()) == 0 ? 33 : ERROR_FILE_NOT_FOUND;
}

DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buf, DWORD size)
{
    std::string wert;
    // A null name and an unset variable both give 0 and clear the buffer.
    if (!name || !plOrtUmgebung(name, &wert)) {
        if (buf && size) buf[0] = '\0';
        return 0;
    }
    return shellKopieren(wert, buf, size);
}

BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value)
{
    // An empty name, or one containing '=', is refused before setenv sees it.
    if (!name || !*name || std::strchr(name, '=')) return FALSE;
    std::string n = plCpNachUtf8(name);
    if (!value) return unsetenv(n.c_str()) == 0 ? TRUE : FALSE;
    return setenv(n.c_str(), plCpNachUtf8(value).c_str(), 1) == 0 ? TRUE : FALSE;
}

DWORD GetModuleFileName(HMODULE modul, LPSTR buf, DWORD size)
{
    // Only null or the program's own module has a file name here; any other module gives 0 and an
    // empty buffer.
    if (modul && modul != GetModuleHandle(nullptr)) {
        if (buf && size) buf[0] = '\0';
        return 0;
    }
    char echt[4096];
    // readlink writes no terminator, so one byte is held back for the NUL.
    ssize_t n = readlink("/proc/self/exe", echt, sizeof echt - 1);
    if (n <= 0) {
        if (buf && size) buf[0] = '\0';
        return 0;
    }
    echt[n] = '\0';
    std::string cp = plCpAusUtf8Melden(echt, "GetModuleFileName");
    // As on Windows: a short buffer gets the cut name and the size itself back.
    if (!buf || size == 0) return 0;
    // Example: size 10 with a 20-character path copies 9 characters and a NUL and returns 10.
    if (cp.size() >= size) {
        std::memcpy(buf, cp.data(), size - 1);
        buf[size - 1] = '\0';
        return size;
    }
    std::memcpy(buf, cp.c_str(), cp.size() + 1);
    return static_cast<DWORD>(cp.size());
}

BOOL GetVersionEx(OSVERSIONINFO* info)
{
    if (!info) return FALSE;
    // The caller's size field survives, while every other field, including szCSDVersion, is
    // zeroed.
    DWORD groesse = info->dwOSVersionInfoSize;
    *info = OSVERSIONINFO{};
    info->dwOSVersionInfoSize = groesse;
    info->dwMajorVersion = 10;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 19045;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    return TRUE;
}

DWORD GetVersion()
{
    // The major version sits in the low byte, the minor in the next byte and the build in the high
    // word: 10 | 0 << 8 | 19045 << 16.
    return 10u | (0u << 8) | (19045u << 16);
}

void OutputDebugString(LPCSTR text)
{
    const char* t = text ? text : "";
    // An installed sink gets every text, whether or not VELMO_SPUR is set.
    if (shellSenke) {
        shellSenke(t);
        return;
    }
    // The debugger output is stderr here, where a run says what failed:
    // traces go there only when the user asks with VELMO_SPUR.
    const char* spur = std::getenv("VELMO_SPUR");
    if (spur == nullptr || *spur == '\0' || std::strcmp(spur, "0") == 0) return;
    std::string u = plCpNachUtf8(t);
    std::fputs(u.c_str(), stderr);
    // Each trace ends on its own line, whether or not the text brought a newline.
    if (u.empty() || u.back() != '\n') std::fputc('\n', stderr);
}

int GetLocaleInfo(LCID, LCTYPE art, LPSTR buf, int size)
{
    std::string wert;
    // Only the low 16 bits of art choose the kind; any higher bits are not looked at here.
    switch (art & 0xFFFF) {
    case LOCALE_SDECIMAL:
    case LOCALE_STHOUSAND: {
        // newlocale with "" reads the user's LC_NUMERIC from the environment into a private locale
        // object, leaving the process locale untouched. It falls back to "C".
        locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
        if (!loc) loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
        if (loc) {
            const char* s = nl_langinfo_l((art & 0xFFFF) == LOCALE_SDECIMAL ? RADIXCHAR : THOUSEP, loc);
            wert = plCpAusUtf8(s ? s : "");
            freelocale(loc);
        }
        break;
    }
    case LOCALE_SABBREVCTRYNAME:
    case LOCALE_SABBREVLANGNAME: {
        static const struct {
            const char* zwei;
            const char* drei;
        } laender[] = {{"DE", "DEU"}, {"AT", "AUT"}, {"CH", "CHE"}, {"US", "USA"}, {"GB", "GBR"},
                       {"FR", "FRA"}, {"IT", "ITA"}, {"NL", "NLD"}, {"BE", "BEL"}, {"LU", "LUX"},
                       {"ES", "ESP"}, {"PL", "POL"}, {"CZ", "CZE"}, {"DK", "DNK"}, {"SE", "SWE"}},
          sprachen[] = {{"de", "DEU"}, {"en", "ENU"}, {"fr", "FRA"}, {"it", "ITA"}, {"nl", "NLD"},
                        {"es", "ESP"}, {"pl", "PLK"}, {"cs", "CSY"}, {"da", "DAN"}, {"sv", "SVE"}};
        // Example: "de_AT.UTF-8@euro" gives the language "de" and the country "AT", hence "DEU"
        // and "AUT". A code missing from the tables is returned as it is, so "pt" stays "pt", and
        // "C" gives an empty country.
        std::string name = shellLocaleName();
        std::string sprache = name.substr(0, name.find_first_of("_.@"));
        std::string land;
        size_t u = name.find('_');
        if (u != std::string::npos) land = name.substr(u + 1, name.find_first_of(".@", u) - u - 1);
        if ((art & 0xFFFF) == LOCALE_SABBREVCTRYNAME) {
            wert = land;
            for (auto& l : laender)
                if (land == l.zwei) wert = l.drei;
        } else {
            wert = sprache;
            for (auto& s : sprachen)
                if (sprache == s.zwei) wert = s.drei;
        }
        break;
    }
    default: return 0;
    }
    // With no buffer, the result is the size needed including the terminator.
    if (!buf || size <= 0) return static_cast<int>(wert.size() + 1);
    // When the buffer is too small it is emptied and the result is 0.
    if (static_cast<size_t>(size) <= wert.size()) {
        buf[0] = '\0';
        return 0;
    }
    std::memcpy(buf, wert.c_str(), wert.size() + 1);
    return static_cast<int>(wert.size() + 1);
}

void plShellStarterSetzen(plShellStarterFn fn)
{
    // Passing null restores the built-in behaviour, since every call site tests the hook for null.
    shellStarter = fn;
}

void plShellZuordnungSetzen(plShellZuordnungFn fn)
{
    shellZuordnung = fn;
}

void plShellDebugSenkeSetzen(plShellDebugSenkeFn fn)
{
    shellSenke = fn;
}
