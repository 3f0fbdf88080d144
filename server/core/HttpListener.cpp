/*
 * Serves HTTP on one polling thread and answers requests on a pool of worker threads. Run's epoll
 * loop accepts sockets and reads each request head into reading_ until it is complete. Dispatch
 * then moves the connection into queue_ under mutex_, where Work pops it, calls handler_ and sends
 * the reply. openPerAddress_, shared by both sides under mutex_, counts the open connections per
 * peer address and caps them for every address except the proxy. Bind comes before Run. Stop
 * writes to the eventfd, which ends the loop. Run then closes the connections still being read,
 * and the workers drain the queue before they are joined.
 */
#include "HttpListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zb::server {
namespace {

// Used as the epoll_wait timeout, so deadlines are checked and paused accepting resumes at least
// this often even with no traffic. A late request can therefore wait up to about 50 ms past its
// deadline.
constexpr auto kSweepInterval = std::chrono::milliseconds(50);
// The queue holds 64 per worker: with 4 workers, the 257th waiting request gets a 503 from
// Dispatch.
constexpr size_t kQueuedPerWorker = 64;
constexpr auto kShortestSendTime = std::chrono::milliseconds(200);
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

// Stripping "::ffff:" before a dotted IPv4 form makes an IPv4 client get the same text on a
// dual-stack socket as on a plain one. This matters because that text keys openPerAddress_ and is
// compared with the proxy option.
std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
        return text;
    }
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    constexpr std::string_view kMappedV4 = "::ffff:";  // an IPv4 client of a dual-stack socket
    std::string_view shown = text;
    if (shown.substr(0, kMappedV4.size()) == kMappedV4 && shown.find('.') != std::string_view::npos)
        shown.remove_prefix(kMappedV4.size());
    return std::string(shown);
}

// Reads the port the kernel actually bound, which differs from the option when the option is 0.
int BoundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.ss_family == AF_INET ? reinterpret_cast<sockaddr_in&>(address).sin_port
                                              : reinterpret_cast<sockaddr_in6&>(address).sin6_port);
}

// Writes what fits; a refusal is small enough for any socket buffer.
void SendQuietly(int fd, std::string_view bytes) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE. On a
    // non-blocking socket a full buffer also ends the loop, and the rest is dropped.
    while (!bytes.empty()) {
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

}  // namespace

HttpListener::HttpListener(const ListenerOptions& options, Handler handler)
    : options_(options), handler_(std::move(handler)) {
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    if (stopFd_ < 0 || epollFd_ < 0) throw std::runtime_error(std::string("Cannot set up polling: ") + strerror(errno));
}

// A negative descriptor was never opened and is skipped.
HttpListener::~HttpListener() {
    for (int fd : {listenFd_, epollFd_, stopFd_})
        if (fd >= 0) close(fd);
}

int HttpListener::Bind() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string where = options_.host + ":" + std::to_string(options_.port);
    if (getaddrinfo(options_.host.c_str(), std::to_string(options_.port).c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("Cannot resolve " + options_.host);
    // Frees the resolver's list on every exit, including the throw below. Only the first result is
    // used.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, &freeaddrinfo);

    listenFd_ = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    // The checks short-circuit, so errno in the message belongs to the first step that failed.
    // SO_REUSEADDR lets a restarted server bind while old connections linger in TIME_WAIT.
    if (listenFd_ < 0 || setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        bind(listenFd_, found->ai_addr, found->ai_addrlen) != 0 || listen(listenFd_, options_.backlog) != 0)
        throw std::runtime_error("Cannot listen on " + where + ": " + strerror(errno));
    return BoundPort(listenFd_);
}

void HttpListener::Run() {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = stopFd_;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, stopFd_, &event);
    WatchListeningSocket();
    std::vector<std::thread> workers;
    // The workers start only after polling is set up, and they block on ready_ until Dispatch
    // queues something.
    for (int i = 0; i < options_.workers; ++i) workers.emplace_back([this] { Work(); });

    std::vector<epoll_event> events(64);
    for (bool running = true; running;) {
        const int count = epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()),
                                     static_cast<int>(kSweepInterval.count()));
        for (int i = 0; i < count; ++i) {
            const int fd = events[static_cast<size_t>(i)].data.fd;
            if (fd == stopFd_) running = false;
            else if (fd == listenFd_) Accept();
            else if (const auto it = reading_.find(fd); it != reading_.end()) Receive(it->second);
        }
        ExpireLateConnections(Clock::now());
        if (acceptingAgainAt_ && Clock::now() >= *acceptingAgainAt_) WatchListeningSocket();
    }

    while (!reading_.empty()) Close(reading_.begin()->second);
    {
        // Connections still being read are closed without an answer. Queued ones are still
        // answered, because a worker returns only once queue_ is empty.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& worker : workers) worker.join();
}

// Any nonzero count in the eventfd makes it readable, which wakes Run's epoll_wait.
void HttpListener::Stop() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(stopFd_, &one, sizeof one);
}

// Accepts until accept4 fails. On the non-blocking listening socket, EAGAIN ends the drain.
void HttpListener::Accept() {
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: the waiting connections stay queued until some close,
            // instead of waking this thread again at once.
            if (errno == EMFILE || errno == ENFILE) PauseAccepting();
            return;
        }
        // The deadline is counted from the accept and covers reading the whole request head.
        Connection connection{fd, AddressText(peer), Clock::now() + options_.requestDeadline, {}, {}};
        {
            std::lock_guard lock(mutex_);
            // operator[] creates a zero count for a new address. With a limit of 4, a fifth open
            // connection from one address gets a 503. The proxy is exempt because all its clients
            // share its address.
            int& open = openPerAddress_[connection.address];
            if (open >= options_.connectionsPerClient && connection.address != options_.proxy) {
                SendQuietly(fd, FormatResponse(Refused(503, "too many connections")));
                close(fd);
                continue;
            }
            ++open;
        }
        epoll_event event{};
        // EPOLLRDHUP wakes Receive when the peer half-closes; the read of 0 bytes then marks the
        // request ended.
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = fd;
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event);
        reading_.emplace(fd, std::move(connection));
    }
}

void HttpListener::WatchListeningSocket() {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = listenFd_;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &event);
    acceptingAgainAt_.reset();
}

// Removing the level-triggered listening socket stops epoll from reporting it again at once. Run
// re-adds it 100 ms later.
void HttpListener::PauseAccepting() {
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, listenFd_, nullptr);
    acceptingAgainAt_ = Clock::now() + kAcceptPause;
}

void HttpListener::Receive(Connection& connection) {
    char buffer[4096];
    bool ended = false;  // the client sent all it will, or went away
    // Stops only after received passes maxHeadBytes. With a limit of 8192, one more read can take
    // it to 12288, which is what triggers the 431 below.
    while (connection.received.size() <= options_.maxHeadBytes) {
        const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ended = true;
            break;
        }
        connection.received.append(buffer, static_cast<size_t>(got));
    }
    const auto headLength = RequestHeadLength(connection.received);
    // Three outcomes: an oversized head gets a 431, an incomplete head from a peer that has
    // finished sending is closed unanswered, and otherwise the connection waits for more data.
    if (!headLength || *headLength > options_.maxHeadBytes) {
        if (connection.received.size() > options_.maxHeadBytes) Answer(connection, Refused(431, "request too large"));
        else if (ended) Close(connection);
        return;
    }
    auto parsed = ParseRequestHead(std::string_view(connection.received).substr(0, *headLength));
    // A parse failure carries the status code to answer with.
    if (const int* refused = std::get_if<int>(&parsed)) return Answer(connection, Refused(*refused, "bad request"));
    connection.request = std::move(std::get<HttpRequest>(parsed));
    connection.request.client = ClientOf(connection);
    // Dispatch extracts this connection from reading_, so the reference must not be used after
    // this call.
    Dispatch(connection.fd);
}

// Late descriptors are collected first because Answer erases from reading_, which would invalidate
// the loop's iterator.
void HttpListener::ExpireLateConnections(Clock::time_point now) {
    std::vector<int> late;
    for (const auto& [fd, connection] : reading_)
        if (connection.deadline <= now) late.push_back(fd);
    for (int fd : late) Answer(reading_.at(fd), Refused(408, "request too slow"));
}

void HttpListener::Dispatch(int fd) {
    // Extracting keeps the Connection alive outside the map. Dropping the descriptor from epoll
    // stops further data from reaching Receive.
    auto node = reading_.extract(fd);
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() < kQueuedPerWorker * static_cast<size_t>(options_.workers)) {
            queue_.push_back(std::move(node.mapped()));
            ready_.notify_one();
            return;
        }
    }
    SendQuietly(fd, FormatResponse(Refused(503, "server busy")));
    Release(node.mapped());
}

void HttpListener::Answer(Connection& connection, const HttpResponse& response) {
    SendQuietly(connection.fd, FormatResponse(response));
    Close(connection);
}

// erase comes last because the connection refers into reading_, and Release still reads it.
void HttpListener::Close(Connection& connection) {
    const int fd = connection.fd;
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
    Release(connection);
    reading_.erase(fd);
}

// Runs on both the polling thread and the workers, hence the lock. A count reaching zero removes
// its entry, so the map holds only addresses with open connections.
void HttpListener::Release(Connection& connection) {
    close(connection.fd);
    std::lock_guard lock(mutex_);
    const auto it = openPerAddress_.find(connection.address);
    if (it != openPerAddress_.end() && --it->second <= 0) openPerAddress_.erase(it);
}

void HttpListener::Work() {
    for (;;) {
        Connection connection;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            connection = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response;
        try {
            // The handler runs outside the lock, so the workers answer requests concurrently.
            response = handler_(connection.request);
        } catch (const std::exception&) {
            response = Refused(500, "server error");
        }
        // The answer may take what is left of the request's time, and a moment at least.
        const auto left = std::max<Clock::duration>(connection.deadline - Clock::now(), kShortestSendTime);
        // A deadline 30 ms away still gets 200 ms. With 1.5 s left, the timeout becomes {1,
        // 500000}.
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        const timeval timeout{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
        // Blocking mode makes SendQuietly wait for buffer space, bounded by SO_SNDTIMEO, instead
        // of stopping at the first full buffer.
        fcntl(connection.fd, F_SETFL, fcntl(connection.fd, F_GETFL) & ~O_NONBLOCK);
        setsockopt(connection.fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        SendQuietly(connection.fd, FormatResponse(response));
        // Half-closing tells the client the response is complete; Release then closes the
        // descriptor.
        shutdown(connection.fd, SHUT_WR);
        Release(connection);
    }
}

// X-Forwarded-For is read only on connections from the proxy. Its last comma-separated entry,
// trimmed of spaces, is taken: "a, b" gives "b". An empty or all-space entry falls back to the
// peer address.
std::string HttpListener::ClientOf(const Connection& connection) const {
    if (options_.proxy.empty() || connection.address != options_.proxy) return connection.address;
    const std::string forwarded = connection.request.Header("x-forwarded-for");
    const size_t comma = forwarded.rfind(',');
    std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? connection.address : last;
}

}  // namespace zb::server
