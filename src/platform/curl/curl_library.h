// libcurl, opened on first use rather than linked: it brings the whole TLS stack (libcrypto, gnutls,
// libssl, krb5, p11-kit, nettle: some 5 MB resident and a tenth of start-up's dynamic linking), which a game
// that never asks an https address has no use for.
#pragma once

#include <curl/curl.h>

namespace mervalo {

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
};

// The library, opened and initialised once for the process; null when it cannot be found or lacks a
// function (then every request fails with a network error that says so).
const CurlLibrary* curlLibrary();

}  // namespace mervalo
