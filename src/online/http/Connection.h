#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http.hpp>

#include "online/http/Dispatcher.h"
#include "online/http/EventLoop.h"

namespace tolvane::online {

using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, boost::asio::io_context::executor_type>;
using TlsSocket = boost::asio::ssl::stream<Socket>;

/// Reads a request, has it answered, writes the answer, and again. It lives while one of those is under way.
template <class Stream>
class Connection final : public EventLoop::Member, public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(EventLoop& loop, Dispatcher& dispatcher, Stream stream)
        : Member(loop), dispatcher(dispatcher), stream(std::move(stream)) {}

    void Start() {
        Error ignored;  // A peer that has already left fails the first read.
        peer = Tcp().remote_endpoint(ignored).address().to_string();
        Tcp().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        if constexpr (std::is_same_v<Stream, TlsSocket>) {
            WaitForPeer();
            stream.async_handshake(TlsSocket::server, IfSuccessful(&Connection::Read));
        } else {
            Read();
        }
    }

private:
    using Error = boost::system::error_code;
    using HttpError = boost::beast::http::error;

    void Read() {
        WaitForPeer();
        parser.emplace();
        parser->body_limit(kMaxBodyBytes);
        boost::beast::http::async_read(stream, input, *parser,
                                       [self = this->shared_from_this()](Error error, auto) {
                                           error ? self->RefuseUnreadable(error) : self->Answer();
                                       });
    }

    void RefuseUnreadable(Error error) {
        keepAlive = false;
        if (error == HttpError::body_limit || error == HttpError::header_limit) {
            Write(Refusal(kTooLarge, "The request is too large").ToResponse());
        } else if (error != HttpError::end_of_stream &&
                   error.category() == make_error_code(HttpError::end_of_stream).category()) {
            Write(Refusal(kMalformed, "The request is not HTTP").ToResponse());
        }
    }

    void Answer() {
        if (!HasPlainFraming(parser->get())) {
            keepAlive = false;
            Write(Refusal(kMalformed, "The request's length is unclear").ToResponse());
            return;
        }
        WaitForService();
        // An answer to HEAD has no body; ours has, so it must be the connection's last.
        keepAlive = parser->get().keep_alive() && parser->get().version() > kHttp10 &&
                    parser->get().method() != boost::beast::http::verb::head;
        held = this->shared_from_this();
        dispatcher.Dispatch(TakeRequest(), [this](Response response) {
            boost::asio::dispatch(loop.Context(), [this, response = std::move(response)] {
                const auto self = std::move(held);
                Write(response);
            });
        });
    }

    /// One length, or chunks alone. Where a body could end in two places, whatever follows it could be
    /// read as a request that a proxy in front never saw, so the connection ends with its answer.
    static bool HasPlainFraming(const boost::beast::http::request_header<>& header) {
        namespace http = boost::beast::http;
        const std::size_t encodings = header.count(http::field::transfer_encoding);
        const std::size_t lengths = header.count(http::field::content_length);
        if (encodings > 0) {
            return encodings == 1 && lengths == 0 && header.version() > kHttp10 &&
                   boost::beast::iequals(header[http::field::transfer_encoding], "chunked");
        }
        const std::string_view length = header[http::field::content_length];
        return lengths == 0 ||
               (lengths == 1 && std::ranges::all_of(length, [](char c) { return c >= '0' && c <= '9'; }));
    }

    Request TakeRequest() {
        auto& message = parser->get();
        const std::string_view authorization = message[boost::beast::http::field::authorization];
        const bool hasToken = authorization.starts_with(kBearerPrefix);
        return {.method = message.method_string(),
                .path = message.target(),
                .application = message[kApplicationHeader],
                .token = std::string(hasToken ? authorization.substr(kBearerPrefix.size()) : ""),
                .body = std::move(message.body()),
                .peer = peer};
    }

    void Write(const Response& response) {
        WaitForPeer();
        keepAlive = keepAlive && !loop.IsStopping();
        const auto reason =
            boost::beast::http::obsolete_reason(boost::beast::http::int_to_status(response.status));
        output.assign("HTTP/1.1 ").append(std::to_string(response.status)).append(" ").append(reason);
        output.append("\r\nContent-Type: ").append(response.contentType);
        output.append("\r\nContent-Length: ").append(std::to_string(response.body.size()));
        output.append(keepAlive ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n").append(response.body);
        boost::asio::async_write(stream, boost::asio::buffer(output),
                                 IfSuccessful(keepAlive ? &Connection::Read : &Connection::Finish));
    }

    void Finish() {
        Error ignored;
        Tcp().shutdown(Socket::shutdown_send, ignored);
        Drain();
    }

    /// Closing with input unread would reset the connection, and the peer could lose the answer.
    void Drain() {
        input.clear();
        Tcp().async_read_some(input.prepare(kDrainBytes), IfSuccessful(&Connection::Drain));
    }

    void Close() override {
        Error ignored;
        Tcp().close(ignored);
    }

    auto IfSuccessful(void (Connection::*next)()) {
        return [self = this->shared_from_this(), next](Error error, auto...) {
            if (!error) {
                ((*self).*next)();
            }
        };
    }

    Socket& Tcp() {
        if constexpr (std::is_same_v<Stream, TlsSocket>) {
            return stream.next_layer();
        } else {
            return stream;
        }
    }

    static constexpr unsigned kHttp10 = 10;
    static constexpr std::size_t kDrainBytes = 16384;

    Dispatcher& dispatcher;
    Stream stream;
    std::string peer;
    /// Bounded, because the parser's own limits do not cover the lines between the chunks of a body.
    boost::beast::flat_buffer input{kMaxBodyBytes};
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser;
    std::string output;
    bool keepAlive = false;
    /// Itself, while the service works: held here so that the last reference never ends on a lane's thread.
    std::shared_ptr<Connection> held;
};

}  // namespace tolvane::online
