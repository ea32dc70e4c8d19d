// Parsed ini files kept by their file's identity, for the ini reader
// (profil.cpp): settings are asked for key by key, and without it every key
// would read and parse its file again (the program's opening of a project
// costs a sixth more). Prefix `plIniMerk`.
//
// Invariant: what is kept for a path is what parsing the file at that path
// gives now. It is kept with the file's device, inode, size, change and
// modification time (PlDateiStand): a file replaced by another (renamed
// over it) or written in place changes one of them, even when its size and
// modification time are put back, and is read again; the reader's own
// writes put in their new lines with the file's new identity.
//
// Off: VELMO_INIMERK=0 in the environment (read at the first call): every
// call reads and parses its file.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>
#include <utility>

#include "platform/dateien/dateisys.h"

bool plIniMerkAn();

template <class T> class PlIniMerk {
public:
    // What is kept for `pfad` while the file `st` is the one it was read
    // from; nullptr else.
    const T* finden(const std::string& pfad, const struct stat& st) const
    {
        const auto it = eintraege_.find(pfad);
        return it != eintraege_.end() && it->second.first == plDateiStand(st) ? &it->second.second : nullptr;
    }
    // Keeps `wert` as what the file `st` at `pfad` holds.
    const T& merken(const std::string& pfad, const struct stat& st, T wert)
    {
        auto& e = eintraege_[pfad];
        e = {plDateiStand(st), std::move(wert)};
        return e.second;
    }
    void vergessen(const std::string& pfad) { eintraege_.erase(pfad); }
    void leeren() { eintraege_.clear(); }

private:
    std::map<std::string, std::pair<PlDateiStand, T>> eintraege_;
};
