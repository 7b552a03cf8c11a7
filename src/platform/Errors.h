#pragma once

#include <stdexcept>
#include <string>

/// A file the system had to write or read could not be.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, std::string path) : std::runtime_error(message), path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

/// The database failed; the message is the data source's own text.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, std::string sqlState)
        : std::runtime_error(message), sqlState_(std::move(sqlState))
    {
    }
    const std::string& SqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

/// An exchange with a web server failed. The message says why, without naming the engine.
class NetworkError : public std::runtime_error {
public:
    enum class Cause {
        Failed,     ///< no such host, no connection, a broken or refused reply
        TimedOut,   ///< no connection, or no more of the reply, within the time allowed
        TooLarge,   ///< the reply exceeds the size allowed
        Cancelled,  ///< the user stopped it
    };

    NetworkError(Cause cause, const std::string& message) : std::runtime_error(message), cause_(cause) {}
    Cause GetCause() const { return cause_; }

private:
    Cause cause_;
};
