// libcurl, loaded when the transport first calls it rather than when the process starts.
//
// Linked directly, libcurl brings some thirty libraries of its own (TLS, LDAP, Kerberos, RTMP,
// SSH, IDN, ...) that the dynamic loader maps and relocates before main(), on every start, even
// though the first request is made only after the first frame. These definitions stand in for
// libcurl's functions in this executable: the first call of any of them opens the real library
// (once, on whichever thread calls first) and every call goes straight on to the real function.
// Only functions of the public API appear here; the headers are libcurl's own, so each signature
// is checked against the library's declaration by the compiler.
// Plain declarations: the checking macros of curl's headers would rename the definitions below.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace {

void *library()
{
    static void *handle = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char *name : {"libcurl.so.4", "libcurl.so"}) {
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
                break;
        }
        if (!handle) {
            // No transport at all: there is nothing sensible to go on with.
            std::fprintf(stderr, "kelo: libcurl could not be loaded: %s\n", dlerror());
            std::abort();
        }
    });
    return handle;
}

template <class F>
F real(F &slot, const char *name)
{
    // Each slot is written once with the same value; an atomic pointer read is all a racing
    // second thread sees.
    F fn = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
    if (!fn) {
        fn = reinterpret_cast<F>(dlsym(library(), name));
        if (!fn) {
            std::fprintf(stderr, "kelo: libcurl lacks %s\n", name);
            std::abort();
        }
        __atomic_store_n(&slot, fn, __ATOMIC_RELEASE);
    }
    return fn;
}

// A slot per function, typed by the function's own declaration.
#define KELO_REAL(fn) ([]() { static decltype(&::fn) slot = nullptr; return real(slot, #fn); }())

// The one argument after the option of a *_setopt call, by the option's kind (curl numbers its
// options by kind in steps of 10000: long, object pointer, function pointer, curl_off_t, blob).
enum class ArgKind { Long, Pointer, OffT };
ArgKind kindOf(int option)
{
    if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        return ArgKind::OffT;
    if (option >= CURLOPTTYPE_OBJECTPOINT)
        return ArgKind::Pointer;
    return ArgKind::Long;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags) { return KELO_REAL(curl_global_init)(flags); }
void curl_global_cleanup(void) { KELO_REAL(curl_global_cleanup)(); }
CURLsslset curl_global_sslset(curl_sslbackend id, const char *name, const curl_ssl_backend ***avail)
{
    return KELO_REAL(curl_global_sslset)(id, name, avail);
}
char *curl_version(void) { return KELO_REAL(curl_version)(); }
curl_version_info_data *curl_version_info(CURLversion age) { return KELO_REAL(curl_version_info)(age); }
void curl_free(void *p) { KELO_REAL(curl_free)(p); }
time_t curl_getdate(const char *p, const time_t *unused) { return KELO_REAL(curl_getdate)(p, unused); }

struct curl_slist *curl_slist_append(struct curl_slist *list, const char *data)
{
    return KELO_REAL(curl_slist_append)(list, data);
}
void curl_slist_free_all(struct curl_slist *list) { KELO_REAL(curl_slist_free_all)(list); }

CURL *curl_easy_init(void) { return KELO_REAL(curl_easy_init)(); }
void curl_easy_cleanup(CURL *curl) { KELO_REAL(curl_easy_cleanup)(curl); }
CURL *curl_easy_duphandle(CURL *curl) { return KELO_REAL(curl_easy_duphandle)(curl); }
void curl_easy_reset(CURL *curl) { KELO_REAL(curl_easy_reset)(curl); }
CURLcode curl_easy_perform(CURL *curl) { return KELO_REAL(curl_easy_perform)(curl); }
CURLcode curl_easy_pause(CURL *curl, int bitmask) { return KELO_REAL(curl_easy_pause)(curl, bitmask); }
CURLcode curl_easy_upkeep(CURL *curl) { return KELO_REAL(curl_easy_upkeep)(curl); }
CURLcode curl_easy_recv(CURL *curl, void *buffer, size_t buflen, size_t *n)
{
    return KELO_REAL(curl_easy_recv)(curl, buffer, buflen, n);
}
CURLcode curl_easy_send(CURL *curl, const void *buffer, size_t buflen, size_t *n)
{
    return KELO_REAL(curl_easy_send)(curl, buffer, buflen, n);
}
const char *curl_easy_strerror(CURLcode code) { return KELO_REAL(curl_easy_strerror)(code); }
char *curl_easy_escape(CURL *curl, const char *string, int length)
{
    return KELO_REAL(curl_easy_escape)(curl, string, length);
}
char *curl_easy_unescape(CURL *curl, const char *string, int length, int *outlength)
{
    return KELO_REAL(curl_easy_unescape)(curl, string, length, outlength);
}

CURLcode curl_easy_setopt(CURL *curl, CURLoption option, ...)
{
    va_list args;
    va_start(args, option);
    CURLcode result;
    switch (kindOf(option)) {
    case ArgKind::OffT: result = KELO_REAL(curl_easy_setopt)(curl, option, va_arg(args, curl_off_t)); break;
    case ArgKind::Pointer: result = KELO_REAL(curl_easy_setopt)(curl, option, va_arg(args, void *)); break;
    default: result = KELO_REAL(curl_easy_setopt)(curl, option, va_arg(args, long)); break;
    }
    va_end(args);
    return result;
}

// Every kind of information is asked for with a pointer to where it goes.
CURLcode curl_easy_getinfo(CURL *curl, CURLINFO info, ...)
{
    va_list args;
    va_start(args, info);
    void *where = va_arg(args, void *);
    va_end(args);
    return KELO_REAL(curl_easy_getinfo)(curl, info, where);
}

CURLM *curl_multi_init(void) { return KELO_REAL(curl_multi_init)(); }
CURLMcode curl_multi_cleanup(CURLM *multi) { return KELO_REAL(curl_multi_cleanup)(multi); }
CURLMcode curl_multi_add_handle(CURLM *multi, CURL *curl) { return KELO_REAL(curl_multi_add_handle)(multi, curl); }
CURLMcode curl_multi_remove_handle(CURLM *multi, CURL *curl)
{
    return KELO_REAL(curl_multi_remove_handle)(multi, curl);
}
CURLMcode curl_multi_perform(CURLM *multi, int *running) { return KELO_REAL(curl_multi_perform)(multi, running); }
CURLMcode curl_multi_poll(CURLM *multi, struct curl_waitfd extra_fds[], unsigned int extra_nfds, int timeout_ms,
                          int *ret)
{
    return KELO_REAL(curl_multi_poll)(multi, extra_fds, extra_nfds, timeout_ms, ret);
}
CURLMcode curl_multi_wait(CURLM *multi, struct curl_waitfd extra_fds[], unsigned int extra_nfds, int timeout_ms,
                          int *ret)
{
    return KELO_REAL(curl_multi_wait)(multi, extra_fds, extra_nfds, timeout_ms, ret);
}
CURLMcode curl_multi_wakeup(CURLM *multi) { return KELO_REAL(curl_multi_wakeup)(multi); }
CURLMsg *curl_multi_info_read(CURLM *multi, int *msgs_in_queue)
{
    return KELO_REAL(curl_multi_info_read)(multi, msgs_in_queue);
}
CURLMcode curl_multi_fdset(CURLM *multi, fd_set *read_fd_set, fd_set *write_fd_set, fd_set *exc_fd_set, int *max_fd)
{
    return KELO_REAL(curl_multi_fdset)(multi, read_fd_set, write_fd_set, exc_fd_set, max_fd);
}
CURLMcode curl_multi_timeout(CURLM *multi, long *milliseconds) { return KELO_REAL(curl_multi_timeout)(multi, milliseconds); }
CURLMcode curl_multi_socket_action(CURLM *multi, curl_socket_t s, int ev_bitmask, int *running)
{
    return KELO_REAL(curl_multi_socket_action)(multi, s, ev_bitmask, running);
}
CURLMcode curl_multi_assign(CURLM *multi, curl_socket_t sockfd, void *sockp)
{
    return KELO_REAL(curl_multi_assign)(multi, sockfd, sockp);
}
const char *curl_multi_strerror(CURLMcode code) { return KELO_REAL(curl_multi_strerror)(code); }

CURLMcode curl_multi_setopt(CURLM *multi, CURLMoption option, ...)
{
    va_list args;
    va_start(args, option);
    CURLMcode result;
    switch (kindOf(option)) {
    case ArgKind::OffT: result = KELO_REAL(curl_multi_setopt)(multi, option, va_arg(args, curl_off_t)); break;
    case ArgKind::Pointer: result = KELO_REAL(curl_multi_setopt)(multi, option, va_arg(args, void *)); break;
    default: result = KELO_REAL(curl_multi_setopt)(multi, option, va_arg(args, long)); break;
    }
    va_end(args);
    return result;
}

CURLSH *curl_share_init(void) { return KELO_REAL(curl_share_init)(); }
CURLSHcode curl_share_cleanup(CURLSH *share) { return KELO_REAL(curl_share_cleanup)(share); }
const char *curl_share_strerror(CURLSHcode code) { return KELO_REAL(curl_share_strerror)(code); }
CURLSHcode curl_share_setopt(CURLSH *share, CURLSHoption option, ...)
{
    va_list args;
    va_start(args, option);
    CURLSHcode result;
    // CURLSHOPT_SHARE and _UNSHARE take a long (the data kind), the rest a pointer.
    if (option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE)
        result = KELO_REAL(curl_share_setopt)(share, option, va_arg(args, long));
    else
        result = KELO_REAL(curl_share_setopt)(share, option, va_arg(args, void *));
    va_end(args);
    return result;
}

CURLU *curl_url(void) { return KELO_REAL(curl_url)(); }
void curl_url_cleanup(CURLU *handle) { KELO_REAL(curl_url_cleanup)(handle); }
CURLU *curl_url_dup(CURLU *in) { return KELO_REAL(curl_url_dup)(in); }
CURLUcode curl_url_get(CURLU *handle, CURLUPart what, char **part, unsigned int flags)
{
    return KELO_REAL(curl_url_get)(handle, what, part, flags);
}
CURLUcode curl_url_set(CURLU *handle, CURLUPart what, const char *part, unsigned int flags)
{
    return KELO_REAL(curl_url_set)(handle, what, part, flags);
}

} // extern "C"
