/*
 * Runs an HTTP server on a free loopback port in its own thread, with one GET path that plays both
 * steps of the score exchange. A request with a version parameter and prg=Zorbeline counts as a
 * handshake: after an optional delay it gets the set body and status, plus a Set-Cookie header
 * when one is set. A request with hs and the same prg counts as a submission: its inf is decoded
 * and kept with its headers. Any other request gets 404. The setters and readers take the same
 * mutex as the handler, so a test can change answers and read results while requests arrive.
 */
#pragma once
// A stand-in score server on 127.0.0.1 (a free port) for the client's tests: answers the
// handshake as told and keeps what it received.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/Codec.h"

namespace zb::test {

class LoopbackScoreServer {
public:
    // One submission as received; the cookie test reads the headers to see what the client sent
    // back.
    struct Received {
        std::string inf;     // as sent
        std::string record;  // decoded
        httplib::Headers headers;
    };

    LoopbackScoreServer() {
        // The handshake check comes before the lock, because it reads only the request.
        http_.Get("/cgi/version.pl", [this](const httplib::Request& req, httplib::Response& res) {
            const bool handshake = req.has_param("version") && req.get_param_value("prg") == "Zorbeline";
            if (handshake) {
                std::unique_lock lock(mutex_);
                ++handshakes_;
                // The delay is copied under the lock and the sleep happens after unlocking, so
                // Handshakes() and the setters are not held up during a slow answer.
                const auto delay = handshakeDelay_;
                lock.unlock();
                std::this_thread::sleep_for(delay);
            }
            // The answers are read and the submission is stored under a second lock, because the
            // first was released before the sleep.
            std::lock_guard lock(mutex_);
            if (handshake) {
                handshakeHeaders_ = req.headers;
                res.status = handshakeStatus_;
                res.set_content(handshakeBody_, "text/plain");
                // An empty cookie means no Set-Cookie header is sent at all.
                if (!cookie_.empty()) res.set_header("Set-Cookie", cookie_);
            } else if (req.has_param("hs") && req.get_param_value("prg") == "Zorbeline") {
                const std::string inf = req.get_param_value("inf");
                received_.push_back({inf, DecodeLine(inf), req.headers});
                res.status = submissionStatus_;
                res.set_content("OK", "text/plain");
            } else {
                res.status = 404;
            }
        });
        // Binding to any port lets the system pick a free one, which Base() then names; listening
        // runs on the thread, and the constructor waits until the server is running.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::yield();
    }
    // Stopping makes listen_after_bind return, so the join ends.
    ~LoopbackScoreServer() {
        http_.stop();
        thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void AnswerHandshake(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        handshakeBody_ = std::move(body);
        handshakeStatus_ = status;
    }
    void AnswerSubmission(int status) {
        std::lock_guard lock(mutex_);
        submissionStatus_ = status;
    }
    // The handshake is answered only after this long.
    void DelayHandshake(std::chrono::milliseconds delay) {
        std::lock_guard lock(mutex_);
        handshakeDelay_ = delay;
    }
    int Handshakes() {
        std::lock_guard lock(mutex_);
        return handshakes_;
    }
    void SetCookieOnHandshake(std::string cookie) {
        std::lock_guard lock(mutex_);
        cookie_ = std::move(cookie);
    }
    std::vector<Received> Submissions() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    httplib::Headers HandshakeHeaders() {
        std::lock_guard lock(mutex_);
        return handshakeHeaders_;
    }

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    // The client takes the fifth |-separated field of this default reply as its token.
    std::string handshakeBody_ = "OK|Zorbeline|1|scores|T0KEN|";
    int handshakeStatus_ = 200;
    int submissionStatus_ = 200;
    std::chrono::milliseconds handshakeDelay_{0};
    int handshakes_ = 0;
    std::string cookie_;
    httplib::Headers handshakeHeaders_;
    std::vector<Received> received_;
};

}  // namespace zb::test
