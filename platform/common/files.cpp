#include "platform/files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <string>

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name apart from ASCII case. Several such entries can
// only exist on a case-sensitive system; the smallest name wins so that the choice never
// depends on the order the folder happens to list them in.
bool FindEntryIgnoringCase(const std::string& folder, const std::string& name, std::string& found) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    bool any = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        if (!any || found.compare(entry->d_name) > 0) found = entry->d_name;
        any = true;
    }
    closedir(dir);
    return any;
}

}  // namespace

// The data was made on a case-insensitive system, so its spelling may differ from the one the
// game uses ("Dat/Img/Bullet/B3.PNG" for "dat/img/bullet/b3.png").
std::string FindDataFile(const char* path) {
    if (!path) return std::string();
    std::string wanted = path;
    if (wanted.empty() || Exists(wanted)) return wanted;

    std::string resolved;
    size_t pos = 0;
    if (wanted[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    while (pos <= wanted.size()) {
        size_t slash = wanted.find('/', pos);
        if (slash == std::string::npos) slash = wanted.size();
        std::string component = wanted.substr(pos, slash - pos);
        pos = slash + 1;
        if (component.empty()) continue;
        std::string folder = resolved;
        std::string candidate = folder.empty() ? component
                                : folder.back() == '/' ? folder + component
                                                       : folder + "/" + component;
        if (component != "." && component != ".." && !Exists(candidate)) {
            std::string found;
            if (!FindEntryIgnoringCase(folder, component, found)) return wanted;
            candidate = folder.empty() ? found : folder.back() == '/' ? folder + found : folder + "/" + found;
        }
        resolved = candidate;
    }
    return resolved;
}
