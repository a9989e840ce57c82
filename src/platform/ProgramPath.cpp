/*
 * Turns a program name into a path this process may execute, by trying the folders of PATH in
 * order and taking the first match.
 */
#include "platform/ProgramPath.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string ProgramPath::Find(const std::string& program) {
    if (program.empty()) {
        return {};
    }
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    }
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / program;
        // An empty entry, as in "/bin::/sbin", is skipped.
        if (end > start && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        // For "/usr/bin:/bin" start goes 0, 9, 14, and 14 is past the size of 13.
        start = end + 1;
    }
    return {};
}

}  // namespace platform
