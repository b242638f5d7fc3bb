#include "remote/request_gate.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

namespace orvandry::remote {
namespace {

constexpr char kToken[] = "abcdefghijklmnop-0123";

std::string Get(const std::string& target, const std::string& headers = {}) {
  return "GET " + target + " HTTP/1.1\r\nHost: panel\r\n" + headers + "\r\n";
}
const std::string kBearer = std::string("Authorization: Bearer ") + kToken + "\r\n";

TEST(RequestGate, JudgesEachRequestByItsWholeHead) {
  struct Case {
    const char* what;
    std::string received;
    Verdict::Kind kind;
    int status;
  };
  const Case cases[] = {
      {"head not complete yet", "GET /api/status HTTP/1.1\r\nHost:", Verdict::kWait, 0},
      {"head over the cap", "GET /" + std::string(kMaxRequestHead, 'a'), Verdict::kRefuse, 431},
      {"a header over the cap",
       Get("/api/status", kBearer + "X-Fill: " + std::string(kMaxRequestHead, 'b') + "\r\n"),
       Verdict::kRefuse, 431},
      {"bare line feeds", "GET / HTTP/1.1\nHost: x\n\n", Verdict::kRefuse, 400},
      {"no token", Get("/api/status"), Verdict::kRefuse, 401},
      {"wrong token", Get("/api/status", "Authorization: Bearer abcdefghijklmnop-0124\r\n"),
       Verdict::kRefuse, 401},
      {"token's prefix", Get("/api/status", "Authorization: Bearer abcdefghijklmnop\r\n"),
       Verdict::kRefuse, 401},
      {"token and more", Get("/api/status", kBearer.substr(0, kBearer.size() - 2) + "x\r\n"),
       Verdict::kRefuse, 401},
      {"token in the query off the page", Get(std::string("/api/status?token=") + kToken),
       Verdict::kRefuse, 401},
      {"unknown address without token", Get("/../../etc/passwd"), Verdict::kRefuse, 401},
      {"bearer", Get("/api/status", kBearer), Verdict::kPass, 0},
      {"cookie among others",
       Get("/api/history", std::string("Cookie: a=1; orvandry_token=") + kToken + "; b=2\r\n"),
       Verdict::kPass, 0},
      {"token on the page's address", Get(std::string("/?token=") + kToken), Verdict::kPass, 0},
      {"csv by its name", Get("/api/csv/longterm.csv", kBearer), Verdict::kPass, 0},
      {"dot segments", Get("/../../etc/passwd", kBearer), Verdict::kRefuse, 404},
      {"encoded dot segments", Get("/%2e%2e/%2e%2e/etc/passwd", kBearer), Verdict::kRefuse, 404},
      {"csv name climbing out", Get("/api/csv/..%2f..%2fetc%2fpasswd", kBearer), Verdict::kRefuse,
       404},
      {"csv name not served", Get("/api/csv/other.csv", kBearer), Verdict::kRefuse, 404},
      {"doubled slash", Get("//api/status", kBearer), Verdict::kRefuse, 404},
      {"trailing slash", Get("/api/status/", kBearer), Verdict::kRefuse, 404},
      {"absolute form", Get("http://panel/api/status", kBearer), Verdict::kRefuse, 400},
      {"other method", "POST /api/status HTTP/1.1\r\n" + kBearer + "\r\n", Verdict::kRefuse, 405},
      {"a body", Get("/api/status", kBearer + "Content-Length: 5\r\n") + "hello", Verdict::kRefuse,
       400},
      {"chunked body", Get("/api/status", kBearer + "Transfer-Encoding: chunked\r\n"),
       Verdict::kRefuse, 400},
      {"second request behind the first", Get("/api/status", kBearer) + Get("/", kBearer),
       Verdict::kRefuse, 400},
      {"live without upgrade", Get("/live", kBearer), Verdict::kRefuse, 400},
      {"live upgrade", Get("/live", kBearer + "Upgrade: websocket\r\nConnection: Upgrade\r\n"),
       Verdict::kPass, 0},
      {"live from the page's own origin",
       Get("/live", kBearer + "Upgrade: websocket\r\nOrigin: http://panel\r\n"), Verdict::kPass, 0},
      {"live from another site's page",
       Get("/live", kBearer + "Upgrade: websocket\r\nOrigin: http://evil.example\r\n"),
       Verdict::kRefuse, 403},
      {"folded header", Get("/api/status", kBearer + " folded\r\n"), Verdict::kRefuse, 400},
      {"old protocol", "GET /api/status HTTP/0.9\r\n" + kBearer + "\r\n", Verdict::kRefuse, 400},
  };
  for (const Case& c : cases) {
    const Verdict verdict = JudgeRequest(c.received, kToken);
    EXPECT_EQ(verdict.kind, c.kind) << c.what;
    EXPECT_EQ(verdict.status, c.status) << c.what;
  }
}

TEST(RequestGate, ATokenFileIsUsedOnlyWhenItsTokenIsFitToGuardThePanel) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    const char* content;  // null: no file
    const char* token;    // null: refused
  };
  const Case cases[] = {
      {"missing", nullptr, nullptr},
      {"empty", "", nullptr},
      {"blank lines", "  \n\n", nullptr},
      {"too short", "short-token\n", nullptr},
      {"a space inside", "abcdefgh ijklmnopq\n", nullptr},
      {"a semicolon", "abcdefghijklmnop;q\n", nullptr},
      {"first line, trimmed", "  abcdefghijklmnopq  \r\nsecond line\n", "abcdefghijklmnopq"},
      {"no line end", "abcdefghijklmnopq", "abcdefghijklmnopq"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = dir.filePath(QString::number(n++)).toStdString();
    if (c.content != nullptr) std::ofstream(path, std::ios::binary) << c.content;
    const TokenFile read = ReadTokenFile(path);
    if (c.token == nullptr) {
      EXPECT_TRUE(read.token.empty()) << c.what;
      EXPECT_NE(read.error.find(path), std::string::npos) << c.what << ": " << read.error;
    } else {
      EXPECT_EQ(read.token, c.token) << c.what;
      EXPECT_EQ(read.error, "") << c.what;
    }
  }
}

}  // namespace
}  // namespace orvandry::remote
