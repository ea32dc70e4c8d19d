// mkdtemp templates for tests: in the temporary folder the run was given
// (TMPDIR, else /tmp), so a test honours the same place as the tools it runs.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

inline std::string tempMuster(const std::string& name)
{
    std::error_code fehler;
    std::filesystem::path oben = std::filesystem::temp_directory_path(fehler);
    if (fehler) oben = "/tmp";
    return (oben / (name + "XXXXXX")).string();
}
