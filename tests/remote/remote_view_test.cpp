// The remote view served by the whole display, on the real link to the simulated dryer.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QWebSocket>

#include "live_display.h"
#include "raw_http.h"
#include "remote/request_gate.h"
#include "remote/screen_update.h"
#include "warnings/shutdown_history_store.h"

namespace orvandry::remote {
namespace {

const std::string kAuth = std::string("Authorization: Bearer ") + kTestToken + "\r\n";

std::string Get(const std::string& target, const std::string& headers = kAuth) {
  return "GET " + target + " HTTP/1.1\r\nHost: panel\r\n" + headers + "\r\n";
}

std::string HeaderOf(const std::string& answer, const std::string& name) {
  const std::size_t at = answer.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  const std::size_t from = at + name.size() + 4;
  return answer.substr(from, answer.find("\r\n", from) - from);
}

class RemoteView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RunUntil([&] { return live_.shared().first_frame_accepted.load(); }, 8000))
        << "the display never heard the simulated dryer";
  }
  LiveDisplay live_;
};

TEST_F(RemoteView, RefusesEveryRequestWithoutTheTokenOrOffItsAddressesWithABareStatus) {
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"no token", Get("/api/status", ""), 401},
      {"wrong token", Get("/api/status", "Authorization: Bearer test-token-0123456789abcdeX\r\n"),
       401},
      {"page without token", Get("/", ""), 401},
      {"history without token", Get("/api/history", ""), 401},
      {"dot segments", Get("/../../etc/passwd"), 404},
      {"encoded dot segments", Get("/%2e%2e/%2e%2e/etc/passwd"), 404},
      {"csv name climbing out", Get("/api/csv/..%2f..%2fetc%2fpasswd"), 404},
      {"absolute path to a file", Get("/etc/passwd"), 404},
      {"pipelined", Get("/api/status") + Get("/api/status"), 400},
      {"csv not produced yet", Get("/api/csv/longterm.csv"), 404},
  };
  for (const Case& c : cases) {
    const std::string answer = Exchange(live_.port(), c.request);
    EXPECT_EQ(StatusOf(answer), c.status) << c.what << "\n" << answer;
    // A refused request learns its status and nothing else.
    if (c.status == 401) {
      EXPECT_EQ(answer, RefusalResponse(401)) << c.what;
    }
    EXPECT_EQ(BodyOf(answer), "") << c.what;
  }
  // An oversized head is refused, or the connection dropped while it is still being sent.
  const std::string oversized = Exchange(
      live_.port(), Get("/api/status", kAuth + "X-Fill: " + std::string(64 * 1024, 'a') + "\r\n"));
  EXPECT_TRUE(StatusOf(oversized) == 431 || oversized.empty()) << oversized.substr(0, 200);
}

TEST_F(RemoteView, StatusShowsTheMainScreensValuesInThePanelsUnits) {
  const std::string answer = Exchange(live_.port(), Get("/api/status"));
  ASSERT_EQ(StatusOf(answer), 200) << answer;
  EXPECT_EQ(HeaderOf(answer, "Content-Type"), "application/json");
  const QJsonObject status =
      QJsonDocument::fromJson(QByteArray::fromStdString(BodyOf(answer))).object();
  EXPECT_EQ(status["link"].toString(), "connected");
  EXPECT_EQ(status["units"].toString(), "US");
  EXPECT_TRUE(status["warning"].isNull());
  const QJsonObject values = status["values"].toObject();
  EXPECT_TRUE(
      values["grain_temperature_setpoint"].toString().endsWith(QString::fromUtf8("\u00B0F")))
      << values["grain_temperature_setpoint"].toString().toStdString();
  EXPECT_TRUE(values["incoming_moisture"].toString().endsWith("%"));
  EXPECT_TRUE(values["unload_rate"].toString().startsWith("BPH "));
  EXPECT_TRUE(values.contains("plenum_1_temperature"));
}

TEST_F(RemoteView, HistoryListsTheShutdownsNewestFirst) {
  auto& store = live_.display().warnings().store();
  ASSERT_TRUE(store.Append({"0205 - OLDER", "F/H #1", 1'700'000'000}).ok());
  ASSERT_TRUE(store.Append({"0E05 - NEWER", "MAIN I/O", 1'700'100'000}).ok());
  const std::string answer = Exchange(live_.port(), Get("/api/history"));
  ASSERT_EQ(StatusOf(answer), 200) << answer;
  const QJsonArray history =
      QJsonDocument::fromJson(QByteArray::fromStdString(BodyOf(answer))).array();
  ASSERT_EQ(history.size(), 2);
  EXPECT_EQ(history[0]["warning"].toString(), "0E05 - NEWER");
  EXPECT_EQ(history[1]["warning"].toString(), "0205 - OLDER");
  EXPECT_FALSE(history[0]["date"].toString().isEmpty());
}

TEST_F(RemoteView, TheTokenOnThePagesAddressBecomesAnHttpOnlyCookieAndLeavesTheAddress) {
  const std::string redirect =
      Exchange(live_.port(), Get(std::string("/?token=") + kTestToken, ""));
  ASSERT_EQ(StatusOf(redirect), 303) << redirect;
  EXPECT_EQ(HeaderOf(redirect, "Location"), "/");
  const std::string cookie = HeaderOf(redirect, "Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;
  const std::string pair = cookie.substr(0, cookie.find(';'));
  const std::string page = Exchange(live_.port(), Get("/", "Cookie: " + pair + "\r\n"));
  ASSERT_EQ(StatusOf(page), 200);
  EXPECT_NE(BodyOf(page).find("<canvas id=\"screen\""), std::string::npos);
  EXPECT_NE(HeaderOf(page, "Content-Security-Policy").find("default-src 'none'"),
            std::string::npos);
  // A token left on the address is taken off it even when the cookie already proves the request.
  const std::string again =
      Exchange(live_.port(), Get(std::string("/?token=") + kTestToken, "Cookie: " + pair + "\r\n"));
  EXPECT_EQ(StatusOf(again), 303);
  EXPECT_EQ(HeaderOf(again, "Location"), "/");
}

TEST_F(RemoteView, AViewerRebuildsTheScreenFromTheUpdatesAndGetsTheStatus) {
  QWebSocket viewer;
  std::vector<QByteArray> updates;
  QString status;
  QObject::connect(&viewer, &QWebSocket::binaryMessageReceived,
                   [&](const QByteArray& message) { updates.push_back(message); });
  QObject::connect(&viewer, &QWebSocket::textMessageReceived,
                   [&](const QString& message) { status = message; });
  QNetworkRequest request(QUrl(QString("ws://127.0.0.1:%1/live").arg(live_.port())));
  request.setRawHeader("Authorization", QByteArray("Bearer ") + kTestToken);
  viewer.open(request);
  ASSERT_TRUE(RunUntil([&] { return updates.size() >= 3 && !status.isEmpty(); }, 8000));
  QImage screen;
  for (const QByteArray& update : updates) ASSERT_TRUE(ApplyUpdate(update, screen));
  const QImage panel =
      live_.display().window().grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(screen.size(), panel.size());
  EXPECT_LT(updates.back().size(), updates.front().size()) << "later updates carry only changes";
  EXPECT_EQ(QJsonDocument::fromJson(status.toUtf8())["link"].toString(), "connected");
  viewer.close();
  EXPECT_TRUE(RunUntil([&] { return live_.display().remote()->service().viewers() == 0; }, 3000));

  // Without the token the upgrade is refused before it starts.
  QWebSocket stranger;
  stranger.open(QUrl(QString("ws://127.0.0.1:%1/live").arg(live_.port())));
  RunUntil([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }, 3000);
  EXPECT_NE(stranger.state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(live_.display().remote()->service().viewers(), 0);
}

TEST(ScreenUpdate, CarriesExactlyTheTilesThatChanged) {
  QImage before(640, 480, QImage::Format_RGB32);
  before.fill(Qt::black);
  QImage after = before.copy();
  after.setPixel(kTileWidth + 5, 2 * kTileHeight + 7, qRgb(255, 255, 0));  // one tile
  after.setPixel(639, 479, qRgb(0, 0, 255));                               // the last tile

  EXPECT_TRUE(EncodeUpdate(before, before).isEmpty()) << "nothing changed, nothing sent";
  const QByteArray update = EncodeUpdate(before, after);
  QImage shown = before.copy();
  ASSERT_TRUE(ApplyUpdate(update, shown));
  EXPECT_EQ(shown, after);
  EXPECT_LT(update.size(), EncodeWhole(after).size());
  // A viewer starting afresh, or a screen of another size, gets the whole picture.
  QImage fresh;
  ASSERT_TRUE(ApplyUpdate(EncodeUpdate(QImage(), after), fresh));
  EXPECT_EQ(fresh, after);
  EXPECT_FALSE(ApplyUpdate(update.left(update.size() - 1), shown)) << "a cut update is refused";
}

TEST(RemoteCsv, ServesEachFileFromItsProviderAndNothingForAMissingOne) {
  link::LinkShared shared;
  RemoteSources sources;
  sources.csv["graph.csv"] = [] { return std::optional<std::string>("time,temperature\n1,2\n"); };
  sources.csv["longterm.csv"] = [] { return std::optional<std::string>(); };
  RemoteService service(LiveDisplay::Config(), shared, std::move(sources));
  QString error;
  ASSERT_TRUE(service.Start(&error)) << error.toStdString();
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"graph.csv", 200, "time,temperature\n1,2\n"},
      {"longterm.csv", 404, ""},   // the provider has nothing
      {"shortterm.csv", 404, ""},  // no provider
  };
  for (const Case& c : cases) {
    const std::string answer = Exchange(service.port(), Get(std::string("/api/csv/") + c.name));
    EXPECT_EQ(StatusOf(answer), c.status) << c.name;
    EXPECT_EQ(BodyOf(answer), c.body) << c.name;
    if (c.status == 200) {
      EXPECT_EQ(HeaderOf(answer, "Content-Type"), "text/csv; charset=utf-8");
      EXPECT_EQ(HeaderOf(answer, "Content-Disposition"),
                std::string("attachment; filename=\"") + c.name + "\"");
    }
  }
}

TEST(RemoteJournal, WaitingChangesReachTheStatusAndTheJournalListsTheRecentOnes) {
  link::LinkShared shared;
  RemoteSources sources;
  RemoteSources::Change waiting{7,
                                "2026-12-07T21:30:05",
                                "PLENUM 1",
                                "PLENUM 1 SETPOINT",
                                "185 \xB0"
                                "F",
                                "180 \xB0"
                                "F",
                                "WAITING",
                                ""};
  RemoteSources::Change taken{6,       "2026-12-07T21:29:00", "TIMERS", "DRY TIMER", "30:00", "",
                              "TAKEN", "2026-12-07T21:29:01"};
  sources.waiting_changes = [waiting] { return std::vector<RemoteSources::Change>{waiting}; };
  std::size_t asked = 0;
  sources.changes = [&asked, waiting, taken](std::size_t count) {
    asked = count;
    return std::vector<RemoteSources::Change>{waiting, taken};
  };
  RemoteService service(LiveDisplay::Config(), shared, std::move(sources));
  QString error;
  ASSERT_TRUE(service.Start(&error)) << error.toStdString();

  const QJsonObject status =
      QJsonDocument::fromJson(
          QByteArray::fromStdString(BodyOf(Exchange(service.port(), Get("/api/status")))))
          .object();
  const QJsonArray in_status = status["waiting_changes"].toArray();
  ASSERT_EQ(in_status.size(), 1);
  EXPECT_EQ(in_status[0]["requested"].toString(), QString::fromUtf8("185 °F"));
  EXPECT_EQ(in_status[0]["controller"].toString(), QString::fromUtf8("180 °F"));
  EXPECT_TRUE(in_status[0]["settled"].isNull());

  const std::string answer = Exchange(service.port(), Get("/api/journal"));
  ASSERT_EQ(StatusOf(answer), 200);
  const QJsonObject journal =
      QJsonDocument::fromJson(QByteArray::fromStdString(BodyOf(answer))).object();
  EXPECT_EQ(journal["waiting"].toArray().size(), 1);
  const QJsonArray recent = journal["recent"].toArray();
  ASSERT_EQ(recent.size(), 2);
  EXPECT_EQ(recent[1]["state"].toString(), "TAKEN");
  EXPECT_EQ(recent[1]["settled"].toString(), "2026-12-07T21:29:01");
  EXPECT_FALSE(recent[1].toObject().contains("controller"));
  EXPECT_GT(asked, 0U);
}

}  // namespace
}  // namespace orvandry::remote
