#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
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

namespace {

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A new file beside path, created exclusively with the usual permissions, holding data and
// flushed to the disk; "" when that fails, with nothing left behind.
std::string WriteTemporaryBeside(const std::string& path, const void* data, size_t size) {
    static unsigned serial = 0;
    std::string folder = FolderOf(path);
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    for (int tries = 0; tries < 100; ++tries) {
        std::string temp = folder + "/." + base + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial++);
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return std::string();
        }
        bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
        int saved = errno;
        ok = close(fd) == 0 && ok;
        if (!ok) {
            unlink(temp.c_str());
            errno = saved;
            return std::string();
        }
        return temp;
    }
    return std::string();
}

// So that the new name itself survives a power cut.
void SyncFolder(const std::string& path) {
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Gives temp the name path only when path names nothing yet.
bool RenameWithoutReplacing(const std::string& temp, const std::string& path) {
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the exclusive rename: a hard link is just as exclusive.
    if (link(temp.c_str(), path.c_str()) != 0) return false;
    unlink(temp.c_str());
    return true;
}

}  // namespace

bool WriteFileWhole(const char* path, const void* data, size_t size, bool replace) {
    if (!path || !*path) {
        errno = ENOENT;
        return false;
    }
    std::string target = path;
    if (replace) {
        struct stat st;
        if (stat(path, &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                errno = EISDIR;
                return false;
            }
            // A link to the file: the file gets the new content, the link stays.
            char real[PATH_MAX];
            if (realpath(path, real)) target = real;
        }
    } else {
        struct stat st;
        if (lstat(path, &st) == 0) {
            errno = EEXIST;
            return false;
        }
    }
    std::string temp = WriteTemporaryBeside(target, data, size);
    if (temp.empty()) return false;
    bool ok = replace ? rename(temp.c_str(), target.c_str()) == 0 : RenameWithoutReplacing(temp, target);
    if (!ok) {
        int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        return false;
    }
    SyncFolder(target);
    return true;
}

int OpenRegularFile(const char* path, const char** why) {
    const char* unused;
    if (!why) why = &unused;
    if (!path || !*path) {
        *why = "not found";
        return -1;
    }
    int fd;
    do {
        fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *why = errno == ENOENT || errno == ENOTDIR ? "not found" : std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *why = "not a regular file";
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag only had to keep open() from waiting.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool ReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>& out, const char** why) {
    const char* unused;
    if (!why) why = &unused;
    out.clear();
    int fd = OpenRegularFile(path, why);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxSize) {
        close(fd);
        *why = "too large";
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // A file that grew since it was measured is no whole file either.
    char extra;
    bool whole = got == out.size() && read(fd, &extra, 1) == 0;
    close(fd);
    if (!whole) {
        out.clear();
        *why = "cut short";
        return false;
    }
    return true;
}

void ReportFileProblem(const std::string& path, const char* why) {
    // Once per file and reason: a file that goes on failing the same way is named once, one that
    // fails a new way is named again.
    static std::set<std::string> reported;
    std::string line = "tolvarin: " + path + ": " + (why ? why : "cannot be read") + "\n";
    if (!reported.insert(line).second) return;
    std::fputs(line.c_str(), stderr);
}
