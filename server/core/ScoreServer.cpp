#include "ScoreServer.h"

#include <stdexcept>
#include <thread>

#include "LeaderboardPage.h"
#include "shell/Codec.h"

namespace zb::server {
namespace {

// An honest record is a few hundred letters; the URI limit of the HTTP layer is larger.
constexpr size_t kMaxEncodedRecord = 1024;
constexpr size_t kMaxBody = 1024;

void Refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content("ERROR|" + reason, "text/plain");
}

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ScoreServer::ScoreServer(const ServerOptions& options)
    : options_(options), store_(options.database), tokens_(options.tokenLifetime, options.maxOpenTokens) {
    http_.set_payload_max_length(kMaxBody);
    http_.set_tcp_nodelay(true);  // replies are small: no waiting on delayed acknowledgements
    http_.set_read_timeout(5, 0);
    http_.set_write_timeout(5, 0);
    http_.set_keep_alive_timeout(5);
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Refuse(res, 500, "server error");
    });
    // Every request of the score exchange is a bare GET. One that announces a body is refused
    // before routing, whatever the HTTP library made of that body.
    http_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        const bool body = req.has_header("Transfer-Encoding") ||
                          (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
        if (!body) return httplib::Server::HandlerResponse::Unhandled;
        Refuse(res, 400, "no request body expected");
        return httplib::Server::HandlerResponse::Handled;
    });
    Route();
}

void ScoreServer::Route() {
    http_.Get("/cgi/version.pl", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("prg") != "Zorbeline") return Refuse(res, 400, "unknown program");
        if (req.has_param("version")) return Handshake(res);
        if (req.has_param("hs")) return Submit(req, res);
        Refuse(res, 400, "unknown request");
    });
    http_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(LeaderboardPage(store_.Leaders(options_.leaderboardSize)), "text/html; charset=utf-8");
    });
}

void ScoreServer::Handshake(httplib::Response& res) {
    // The game takes the fifth field as its token; the trailing "|" ends it cleanly.
    res.set_content("OK|Zorbeline|1|scores|" + tokens_.Issue(TokenBook::Clock::now()) + "|", "text/plain");
}

void ScoreServer::Submit(const httplib::Request& req, httplib::Response& res) {
    const std::string encoded = req.get_param_value("inf");
    if (encoded.size() > kMaxEncodedRecord) return Refuse(res, 413, "record too long");
    if (encoded.empty() || encoded.find_first_not_of(CodeAlphabet) != std::string::npos)
        return Refuse(res, 400, "malformed record");

    const auto parsed = ParseSubmission(DecodeLine(encoded), options_.rules);
    if (const auto* reason = std::get_if<std::string>(&parsed)) return Refuse(res, 400, *reason);
    const Submission& submission = std::get<Submission>(parsed);
    if (!tokens_.Redeem(submission.token, TokenBook::Clock::now())) return Refuse(res, 403, "bad token");

    store_.Add({submission.name, submission.score, submission.addText, UnixNow()});
    res.set_content("OK", "text/plain");
}

int ScoreServer::Bind() {
    const int port = options_.port == 0 ? http_.bind_to_any_port(options_.host)
                                        : (http_.bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port <= 0)
        throw std::runtime_error("Cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    return port;
}

void ScoreServer::Run() {
    runEntered_ = true;
    if (!stopRequested_) http_.listen_after_bind();
    runExited_ = true;
}

void ScoreServer::Stop() {
    stopRequested_ = true;
    // The HTTP layer ignores a stop that comes before it is listening, so wait for that.
    while (runEntered_ && !runExited_ && !http_.is_running()) std::this_thread::yield();
    http_.stop();
}

}  // namespace zb::server
