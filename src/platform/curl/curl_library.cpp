/*
 * Loads libcurl at run time and fills a table of function pointers that callers use in place of
 * linked symbols. The table is handed out only when every function was found and libcurl's global
 * initialisation succeeded; otherwise callers get null.
 */
#include "platform/curl/curl_library.h"

#include <dlfcn.h>

namespace mervalo {
namespace {

// F is deduced from the table's field, whose type comes from curl's own declaration, so the cast
// yields the matching signature.
template <typename F>
bool bind(void* handle, const char* name, F& into) {
  into = reinterpret_cast<F>(dlsym(handle, name));
  return into != nullptr;
}

const CurlLibrary* open() {
  // Kept open for the process: libcurl's global state is not meant to be unloaded.
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) handle = dlopen("libcurl-gnutls.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static CurlLibrary api;
  const bool all =
      bind(handle, "curl_global_init", api.global_init) && bind(handle, "curl_multi_init", api.multi_init) &&
      bind(handle, "curl_multi_cleanup", api.multi_cleanup) &&
      bind(handle, "curl_multi_add_handle", api.multi_add_handle) &&
      bind(handle, "curl_multi_remove_handle", api.multi_remove_handle) &&
      bind(handle, "curl_multi_perform", api.multi_perform) &&
      bind(handle, "curl_multi_info_read", api.multi_info_read) &&
      bind(handle, "curl_multi_poll", api.multi_poll) && bind(handle, "curl_easy_init", api.easy_init) &&
      bind(handle, "curl_easy_cleanup", api.easy_cleanup) &&
      bind(handle, "curl_easy_setopt", api.easy_setopt) &&
      bind(handle, "curl_easy_getinfo", api.easy_getinfo) &&
      bind(handle, "curl_easy_strerror", api.easy_strerror);
  // The chain above stops at the first missing function, so global_init is called only once the
  // whole table is filled.
  if (!all || api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &api;
}

}  // namespace

const CurlLibrary* curlLibrary() {
  // The static runs open once, even with several threads calling. A failure is remembered too:
  // null stays the answer for the rest of the process.
  static const CurlLibrary* library = open();
  return library;
}

}  // namespace mervalo
