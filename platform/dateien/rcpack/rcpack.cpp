// The resource packer, a host tool of the build: parses every module folder
// with the same parser the program uses and writes one C++ file in which each
// module, as parsed (rcModulPacken), and its scripts and the files they name
// are byte arrays registered at start-up (rcModulGepacktAnmelden): the
// program reads the parsed bytes and never tokenises a script. A script that
// does not parse stops the build with "file:line: message". Prefix `rcp`. Calls the parser and the C++
// runtime only.
//
// A folder holding "varianten.txt" is packed once per line of that file
// instead of once under its own name: a line "NAME TOKEN=VALUE ..." packs
// it as module NAME with every TOKEN in its scripts replaced by VALUE (so
// one source serves libraries that differ only in such details; lines stay
// where they are, so messages point into the source).
//
//   velmo_rcpack OUT.cpp MODULE_FOLDER...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/dateien/rcparser.h"

namespace fs = std::filesystem;

namespace {

bool rcpDateiLesen(const fs::path& pfad, std::string& inhalt)
{
    std::error_code ec;
    if (!fs::is_regular_file(pfad, ec)) return false;
    std::ifstream f(pfad, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    inhalt = s.str();
    return static_cast<bool>(f) || f.eof();
}

// The bytes as a C++ string literal, in lines of about 100 characters.
void rcpLiteral(std::ostream& o, const std::string& bytes)
{
    o << "\"";
    size_t spalte = 0;
    for (unsigned char c : bytes) {
        if (spalte >= 100) {
            o << "\"\n    \"";
            spalte = 0;
        }
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            o << static_cast<char>(c);
            spalte += 1;
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\%03o", c);
            o << b;
            spalte += 4;
        }
    }
    o << "\"";
}

struct RcpVariante {
    std::string name;
    std::vector<std::pair<std::string, std::string>> ersetzen;
};

// The variants of a folder; one variant under the folder's name when it has
// no "varianten.txt". False on a malformed line (message in `fehler`).
bool rcpVariantenLesen(const fs::path& ordner, const std::string& name, std::vector<RcpVariante>& aus,
                       std::string& fehler)
{
    std::string inhalt;
    if (!rcpDateiLesen(ordner / "varianten.txt", inhalt)) {
        aus.push_back({name, {}});
        return true;
    }
    std::istringstream zeilen(inhalt);
    std::string zeile;
    for (int nr = 1; std::getline(zeilen, zeile); ++nr) {
        std::istringstream w(zeile);
        RcpVariante v;
        if (!(w >> v.name) || v.name[0] == '#') continue;
        for (std::string paar; w >> paar;) {
            size_t gleich = paar.find('=');
            if (gleich == 0 || gleich == std::string::npos) {
                fehler = "varianten.txt:" + std::to_string(nr) + ": TOKEN=WERT erwartet statt " + paar;
                return false;
            }
            v.ersetzen.emplace_back(paar.substr(0, gleich), paar.substr(gleich + 1));
        }
        aus.push_back(v);
    }
    return true;
}

void rcpErsetzen(std::string& text, const RcpVariante& v)
{
    for (const auto& [token, wert] : v.ersetzen) {
        for (size_t p = text.find(token); p != std::string::npos; p = text.find(token, p + wert.size()))
            text.replace(p, token.size(), wert);
    }
}

// Scripts get the variant's replacements; pictures and data files pass as
// they are.
bool rcpLesenFuer(const fs::path& ordner, const std::string& pfad, const RcpVariante& v, std::string& inhalt)
{
    if (!rcpDateiLesen(ordner / pfad, inhalt)) return false;
    if (fs::path(pfad).extension() == ".rc") rcpErsetzen(inhalt, v);
    return true;
}

std::string rcpBezeichner(const std::string& name)
{
    std::string r;
    for (char c : name) r += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return r;
}

// One variant of a module into `o` as byte arrays named after `id`: the
// files it read, its parsed form, its scripts; the line that registers it
// at start-up goes to `anmeldungen`.
void rcpVarianteSchreiben(std::ostringstream& o, const std::string& id, const RcpVariante& v,
                          const fs::path& ordner, const std::vector<std::string>& skripte,
                          const std::vector<std::string>& gelesen, const RcModul& modul,
                          std::vector<std::string>& anmeldungen)
{
    for (size_t i = 0; i < gelesen.size(); ++i) {
        std::string inhalt;
        rcpLesenFuer(ordner, gelesen[i], v, inhalt);
        o << "const char " << id << "_d" << i << "[] = ";
        rcpLiteral(o, inhalt);
        o << ";\n";
    }
    const std::string gepackt = rcModulPacken(modul);
    o << "const char " << id << "_gepackt[] = ";
    rcpLiteral(o, gepackt);
    o << ";\n";
    o << "const char* const " << id << "_skripte[] = {";
    for (const auto& s : skripte) {
        rcpLiteral(o, s);
        o << ", ";
    }
    o << "nullptr};\n";
    o << "const RcGepackteDatei " << id << "_dateien[] = {\n";
    for (size_t i = 0; i < gelesen.size(); ++i) {
        o << "    {";
        rcpLiteral(o, gelesen[i]);
        o << ", " << id << "_d" << i << ", sizeof " << id << "_d" << i << " - 1},\n";
    }
    o << "    {nullptr, nullptr, 0}};\n";
    std::ostringstream an;
    an << "        rcModulGepacktAnmelden(";
    rcpLiteral(an, v.name);
    an << ", " << id << "_skripte, " << skripte.size() << ", " << id << "_dateien, " << gelesen.size() << ", "
       << id << "_gepackt, sizeof " << id << "_gepackt - 1);\n";
    anmeldungen.push_back(an.str());
}

// The module folder `ordner` (argument number `a`), every variant parsed
// and written into `o`; false with the message on stderr when a script or
// the folder fails.
bool rcpModulSchreiben(std::ostringstream& o, int a, const fs::path& ordner, std::vector<std::string>& anmeldungen)
{
    std::string name = ordner.filename().string();
    if (name.empty()) name = ordner.parent_path().filename().string();
    std::vector<std::string> skripte;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ordner, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".rc") skripte.push_back(e.path().filename().string());
    }
    if (ec) {
        std::cerr << ordner.string() << ":0: Ordner nicht lesbar\n";
        return false;
    }
    std::sort(skripte.begin(), skripte.end());
    std::vector<RcpVariante> varianten;
    std::string vfehler;
    if (!rcpVariantenLesen(ordner, name, varianten, vfehler)) {
        std::cerr << (ordner / vfehler).string() << "\n";
        return false;
    }
    for (size_t vi = 0; vi < varianten.size(); ++vi) {
        const RcpVariante& v = varianten[vi];
        RcLeser leser = [&ordner, &v](const std::string& pfad, std::string& inhalt) {
            return rcpLesenFuer(ordner, pfad, v, inhalt);
        };
        RcModul modul;
        std::string fehler;
        std::vector<std::string> gelesen;
        if (!rcModulParsen(v.name, skripte, leser, modul, fehler, &gelesen)) {
            std::cerr << (ordner / fehler).string() << "\n";
            return false;
        }
        std::string id = rcpBezeichner(v.name) + "_" + std::to_string(a) + "_" + std::to_string(vi);
        rcpVarianteSchreiben(o, id, v, ordner, skripte, gelesen, modul, anmeldungen);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "Aufruf: velmo_rcpack AUSGABE.cpp MODULORDNER...\n";
        return 2;
    }
    std::ostringstream o;
    o << "// Generated by velmo_rcpack from the resource scripts; do not edit.\n"
      << "#include \"platform/dateien/rcparser.h\"\n#include \"platform/dateien/ressource.h\"\n\nnamespace {\n";
    std::vector<std::string> anmeldungen;
    for (int a = 2; a < argc; ++a)
        if (!rcpModulSchreiben(o, a, argv[a], anmeldungen)) return 1;
    o << "\nstruct RcpAnmeldung {\n    RcpAnmeldung()\n    {\n";
    for (const auto& a : anmeldungen) o << a;
    o << "    }\n} rcpAnmeldung;\n\n}  // namespace\n";

    fs::path ziel = argv[1];
    fs::path tmp = ziel;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << o.str();
        f.close();
        if (!f) {
            std::cerr << tmp.string() << ": Schreiben fehlgeschlagen\n";
            return 1;
        }
    }
    std::error_code ec;
    fs::rename(tmp, ziel, ec);
    if (ec) {
        std::cerr << ziel.string() << ": Umbenennen fehlgeschlagen: " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
