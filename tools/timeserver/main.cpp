// The time server for local play and tests: answers GET /get_locale_time?timeZone=GMT%2B0 with the current
// time in milliseconds. Flags inject the faults the game must survive.
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
  std::string host = "127.0.0.1";
  int port = 18080;                  // 0: any free port (the one chosen is printed)
  int status = 200;                  // HTTP status of every answer
  int code = 0;                      // the reply's `code`; not 0 is a server-side error
  std::string errmsg;                // sent with a non-zero code
  bool badJson = false;              // answer with a body that is not JSON
  int delayMs = 0;                   // wait before answering
  std::optional<long long> fixedMs;  // always report this time
  long long offsetMs = 0;            // added to the real time
  std::optional<std::string> data;   // send this text as "data" instead of the time
  long long padBytes = 0;            // a "pad" member this long: a reply too large for the client
};

bool parseInt(const std::string& text, long long& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && p == text.data() + text.size();
}

void usage() {
  std::puts(
      "usage: timeserver [--host ADDR] [--port N] [--status N] [--code N] [--errmsg TEXT] [--bad-json]\n"
      "                  [--delay MS] [--fixed MS] [--offset MS] [--data TEXT] [--pad BYTES]\n"
      "Answers GET /get_locale_time?timeZone=GMT%2B0 with {\"code\":0,\"errmsg\":\"\",\"data\":\"<ms>\"}.\n"
      "  --port 0      listen on any free port; the address is printed on standard error\n"
      "  --fixed MS    always answer this time (a clock that moves only when restarted)\n"
      "  --data TEXT   answer TEXT as \"data\" instead of the time\n"
      "  --pad BYTES   add a \"pad\" member of that many bytes (a reply too large for the game)");
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&](long long& v) { return i + 1 < argc && parseInt(argv[++i], v); };
    long long v = 0;
    if (a == "--help") {
      usage();
      std::exit(0);
    } else if (a == "--host" && i + 1 < argc) {
      o.host = argv[++i];
    } else if (a == "--errmsg" && i + 1 < argc) {
      o.errmsg = argv[++i];
    } else if (a == "--bad-json") {
      o.badJson = true;
    } else if (a == "--data" && i + 1 < argc) {
      o.data = argv[++i];
    } else if (a == "--pad" && next(v) && v >= 0 && v <= 64 * 1024 * 1024) {
      o.padBytes = v;
    } else if (a == "--port" && next(v) && v >= 0 && v < 65536) {
      o.port = static_cast<int>(v);
    } else if (a == "--status" && next(v) && v >= 100 && v < 600) {
      o.status = static_cast<int>(v);
    } else if (a == "--code" && next(v)) {
      o.code = static_cast<int>(v);
    } else if (a == "--delay" && next(v) && v >= 0 && v <= 60000) {
      o.delayMs = static_cast<int>(v);
    } else if (a == "--fixed" && next(v)) {
      o.fixedMs = v;
    } else if (a == "--offset" && next(v)) {
      o.offsetMs = v;
    } else {
      std::fprintf(stderr, "timeserver: cannot use %s\n", a.c_str());
      usage();
      return std::nullopt;
    }
  }
  return o;
}

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) return 2;
  const Options o = *options;

  httplib::Server server;
  // Keep-alive answers otherwise wait for the peer's delayed ACK.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  });
  // A page served from another origin (the web build on its own port) may read the answers: every answer
  // allows any origin, and a preflight is answered, though the game's plain GET needs none.
  server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  server.Options("/get_locale_time", [](const httplib::Request& request, httplib::Response& response) {
    response.status = 204;
    response.set_header("Access-Control-Allow-Methods", "GET, OPTIONS");
    const std::string asked = request.get_header_value("Access-Control-Request-Headers");
    if (!asked.empty()) response.set_header("Access-Control-Allow-Headers", asked);
    response.set_header("Access-Control-Max-Age", "600");
  });
  server.Get("/get_locale_time", [o](const httplib::Request& request, httplib::Response& response) {
    if (o.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.delayMs));
    if (request.get_param_value("timeZone") != "GMT+0") {
      response.status = 400;
      response.set_content(R"({"code":1,"errmsg":"unknown timeZone","data":""})", "application/json");
      return;
    }
    response.status = o.status;
    if (o.badJson) {
      response.set_content("{not json", "application/json");
      return;
    }
    const long long t = o.fixedMs ? *o.fixedMs : nowMs() + o.offsetMs;
    nlohmann::json body = {
        {"code", o.code}, {"errmsg", o.code ? o.errmsg : ""}, {"data", o.data ? *o.data : std::to_string(t)}};
    if (o.padBytes > 0) body["pad"] = std::string(static_cast<std::size_t>(o.padBytes), ' ');
    response.set_content(body.dump(), "application/json");
  });

  const int port = o.port == 0 ? server.bind_to_any_port(o.host) : o.port;
  if (port <= 0 || (o.port != 0 && !server.bind_to_port(o.host, o.port))) {
    std::fprintf(stderr, "timeserver: cannot listen on %s:%d\n", o.host.c_str(), o.port);
    return 1;
  }
  std::fprintf(stderr, "timeserver: listening on http://%s:%d\n", o.host.c_str(), port);
  server.listen_after_bind();
  return 0;
}
