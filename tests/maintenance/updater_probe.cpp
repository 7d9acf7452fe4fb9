// Stands in for the updater "app_upd": writes "app_upd.ran" beside itself
// with its parent process and the target of every descriptor it holds, so a
// test can see that it ran, detached, without the program's lock.
#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {
std::string linkTarget(const std::string &path)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, std::size_t(n));
}
} // namespace

int main()
{
    const std::string self = linkTarget("/proc/self/exe");
    const std::string folder = self.substr(0, self.rfind('/'));
    const std::string marker = folder + "/app_upd.ran";
    const std::string partial = marker + ".tmp";
    std::FILE *out = std::fopen(partial.c_str(), "w");
    if (!out)
        return 1;
    std::fprintf(out, "ppid %d\n", int(::getppid()));
    if (DIR *fds = ::opendir("/proc/self/fd")) {
        while (dirent *entry = ::readdir(fds)) {
            if (entry->d_name[0] != '.')
                std::fprintf(out, "fd %s\n", linkTarget(std::string("/proc/self/fd/") + entry->d_name).c_str());
        }
        ::closedir(fds);
    }
    std::fclose(out);
    return std::rename(partial.c_str(), marker.c_str()) == 0 ? 0 : 1;
}
