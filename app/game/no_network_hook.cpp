// Preloaded into the runner by the offline check: any address lookup or IP connection
// the process tries is written to the file named by NO_NETWORK_LOG (or to stderr) and
// refused, so a run that should stay offline shows every attempt it made.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netdb.h>
#include <sys/socket.h>

namespace {

void Record(const char* what) {
    const char* path = std::getenv("NO_NETWORK_LOG");
    std::FILE* out = path && *path ? std::fopen(path, "a") : nullptr;
    std::fprintf(out ? out : stderr, "network attempt: %s\n", what);
    if (out) std::fclose(out);
}

} // namespace

extern "C" {

int connect(int, const struct sockaddr* address, socklen_t) {
    const bool ip = address && (address->sa_family == AF_INET || address->sa_family == AF_INET6);
    Record(ip ? "connect" : "connect (local socket)");
    errno = EACCES;
    return -1;
}

int getaddrinfo(const char* node, const char*, const struct addrinfo*, struct addrinfo** result) {
    Record(node ? node : "getaddrinfo");
    if (result) *result = nullptr;
    return EAI_FAIL;
}

struct hostent* gethostbyname(const char* name) {
    Record(name ? name : "gethostbyname");
    h_errno = NO_RECOVERY;
    return nullptr;
}

} // extern "C"
