/*
 * Runs blocking GET requests through a libcurl bound at run time and keeps the whole answer in
 * memory. A session checks the server name, its connection checks the object and builds the URL,
 * and the request made from that does the transfer. Each takes its own copy of the limits, so none
 * depends on its maker staying alive. Lines are cut from the stored body, so SendRequest must come
 * before ReadString.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <optional>
#include <type_traits>

namespace net {

namespace {

// The functions of libcurl this client calls. The library (with the TLS and authentication
// libraries it brings) is loaded and started at the first request, not by every process that
// links the client.
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) setOption = nullptr;
  decltype(&curl_easy_perform) perform = nullptr;
  decltype(&curl_easy_getinfo) getInfo = nullptr;
  decltype(&curl_easy_strerror) resultText = nullptr;
  decltype(&curl_easy_cleanup) cleanup = nullptr;
};

// All or nothing: one missing function, or a failed start, unloads the library again. On success
// it stays open, since the bound pointers lead into it.
std::optional<Curl> loadCurl() {
  void *library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr)
    return std::nullopt;
  Curl curl;
  bool complete = true;
  const auto bind = [&](auto &function, const char *name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    complete = complete && function != nullptr;
  };
  bind(curl.globalInit, "curl_global_init");
  bind(curl.easyInit, "curl_easy_init");
  bind(curl.setOption, "curl_easy_setopt");
  bind(curl.perform, "curl_easy_perform");
  bind(curl.getInfo, "curl_easy_getinfo");
  bind(curl.resultText, "curl_easy_strerror");
  bind(curl.cleanup, "curl_easy_cleanup");
  if (!complete || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    dlclose(library);
    return std::nullopt;
  }
  return curl;
}

// Loaded once for the life of the process; nullptr when libcurl cannot be loaded.
const Curl *curlLibrary() {
  // One thread runs the load while others wait for it. A failed load is kept too, so later
  // requests fail without another try.
  static const std::optional<Curl> curl = loadCurl();
  return curl ? &*curl : nullptr;
}

// Brackets and colons let an IPv6 literal such as [::1] through; '/', '?', '#' and '@', which
// would end or move the host part of the URL, are refused.
bool isHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
}

bool isObjectCharacter(char c) {
  // The cast matters where char is signed: byte 0xE9 would compare as -23 and be refused, but as
  // 233 it passes.
  return static_cast<unsigned char>(c) > 0x20 && c != 0x7F && c != '#';
}

struct BodySink {
  std::string *body;
  std::size_t cap;
  bool overflowed = false;
};

size_t appendToBody(char *data, size_t size, size_t count, void *user) {
  auto *sink = static_cast<BodySink *>(user);
  const size_t bytes = size * count;
  // libcurl may deliver one answer in many pieces, so the cap is tested against the sum. With a
  // cap of 65536, a body of exactly 65536 bytes still passes.
  if (sink->body->size() + bytes > sink->cap) {
    sink->overflowed = true;
    return 0; // stops the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

// No handle when libcurl could not be loaded.
struct CurlHandle {
  const Curl *curl;
  CURL *handle = curl != nullptr ? curl->easyInit() : nullptr;
  ~CurlHandle() {
    if (handle) {
      curl->cleanup(handle);
    }
  }
};

} // namespace

HttpFile::HttpFile(std::string url, const SessionLimits &limits)
    : url_(std::move(url)), limits_(limits) {}

void HttpFile::SendRequest() {
  CurlHandle easy{curlLibrary()};
  if (!easy.handle) {
    throw InternetException(CURLE_FAILED_INIT, "The internet client could not be started.");
  }
  const Curl &curl = *easy.curl;
  body_.clear();
  readOffset_ = 0;
  statusCode_ = 0;
  BodySink sink{&body_, limits_.maxBodyBytes};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL *h = easy.handle;
  curl.setOption(h, CURLOPT_URL, url_.c_str());
  curl.setOption(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.setOption(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Options go through variadic arguments, so numeric ones must really be long: hence 1L and the
  // long fields of the limits.
  curl.setOption(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl.setOption(h, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  curl.setOption(h, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl.setOption(h, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  // Keeps libcurl from using signals for its timeouts, which would disturb a process with several
  // threads.
  curl.setOption(h, CURLOPT_NOSIGNAL, 1L);
  curl.setOption(h, CURLOPT_ERRORBUFFER, errorText);
  curl.setOption(h, CURLOPT_WRITEFUNCTION, appendToBody);
  curl.setOption(h, CURLOPT_WRITEDATA, &sink);
  const CURLcode result = curl.perform(h);
  // Tested before the result, because a stopped transfer also comes back as an error and would
  // hide the real reason.
  if (sink.overflowed) {
    body_.clear();
    throw InternetException(0, "The server's answer is larger than " +
                                   std::to_string(limits_.maxBodyBytes) + " bytes.");
  }
  if (result != CURLE_OK) {
    body_.clear();
    std::string report = errorText[0] ? errorText : curl.resultText(result);
    throw InternetException(result, report);
  }
  // An HTTP error such as 404 gets here too, with its body readable: only failed transfers throw,
  // so the caller must check the status.
  curl.getInfo(h, CURLINFO_RESPONSE_CODE, &statusCode_);
}

bool HttpFile::ReadString(std::string &line) {
  if (readOffset_ >= body_.size()) {
    return false;
  }
  // A last line without a line feed ends at the body's size. For "a", CR, LF, "b" the first call
  // finds the feed at 2, gives "a" and moves to 3; the second gives "b" and moves to 5, past the
  // size of 4, so the third answers false.
  const std::size_t end = std::min(body_.find('\n', readOffset_), body_.size());
  line.assign(body_, readOffset_, end - readOffset_);
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  readOffset_ = end + 1;
  return true;
}

void HttpFile::Close() {
  body_.clear();
  readOffset_ = 0;
}

HttpConnection::HttpConnection(std::string server, unsigned short port, const SessionLimits &limits)
    : server_(std::move(server)), port_(port), limits_(limits) {}

std::unique_ptr<HttpFile> HttpConnection::OpenRequest(std::string_view verb,
                                                      std::string_view object, unsigned long) {
  if (verb != "GET" || !std::all_of(object.begin(), object.end(), isObjectCharacter)) {
    return nullptr;
  }
  std::string url = "http://" + server_ + ":" + std::to_string(port_);
  if (object.empty() || object.front() != '/') {
    url += '/';
  }
  url += object;
  return std::make_unique<HttpFile>(std::move(url), limits_);
}

InternetSession::InternetSession(SessionLimits limits) : limits_(limits) {}

std::unique_ptr<HttpConnection> InternetSession::GetHttpConnection(std::string_view server,
                                                                   unsigned short port) {
  if (server.empty() || !std::all_of(server.begin(), server.end(), isHostCharacter)) {
    return nullptr;
  }
  return std::make_unique<HttpConnection>(std::string(server), port ? port : kDefaultHttpPort,
                                          limits_);
}

} // namespace net
