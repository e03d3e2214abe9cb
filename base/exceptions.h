// The class library's exceptions, each with its French message.
#pragma once

#include <exception>
#include <string>

namespace base {

// printf-style formatting into a string (the library's Format).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* ClassName() const { return "Exception"; }

private:
    std::string message_;
};

#define VCL_EXCEPTION_NAME(name) \
    const char* ClassName() const override { return #name; }

// A string list read or written outside its items.
class EStringListError : public Exception {
public:
    explicit EStringListError(int index);
    VCL_EXCEPTION_NAME(EStringListError)
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
    VCL_EXCEPTION_NAME(EStreamError)
};

class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const std::string& path);
    VCL_EXCEPTION_NAME(EFOpenError)
};

class EFCreateError : public EStreamError {
public:
    explicit EFCreateError(const std::string& path);
    VCL_EXCEPTION_NAME(EFCreateError)
};

class EReadError : public EStreamError {
public:
    EReadError();
    explicit EReadError(std::string message) : EStreamError(std::move(message)) {}
    VCL_EXCEPTION_NAME(EReadError)
};

class EWriteError : public EStreamError {
public:
    EWriteError();
    VCL_EXCEPTION_NAME(EWriteError)
};

// A picture that can't be read: the error the rotation recovers from.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
    VCL_EXCEPTION_NAME(EInvalidGraphic)
};

// The JPEG decoder's fatal error, with the decoder's message code.
class EJPEG : public EInvalidGraphic {
public:
    explicit EJPEG(int code);
    int Code() const { return code_; }
    VCL_EXCEPTION_NAME(EJPEG)

private:
    int code_;
};

// A resource the program doesn't have.
class EResNotFound : public Exception {
public:
    explicit EResNotFound(const std::string& name);
    VCL_EXCEPTION_NAME(EResNotFound)
};

class EOutOfMemory : public Exception {
public:
    using Exception::Exception;
    VCL_EXCEPTION_NAME(EOutOfMemory)
};

// The system ran out of a resource (memory for a bitmap, room in a list).
class EOutOfResources : public EOutOfMemory {
public:
    // "Ressources système insuffisantes".
    EOutOfResources();
    explicit EOutOfResources(std::string message) : EOutOfMemory(std::move(message)) {}
    // A list control that can't take one more line.
    static EOutOfResources InsertLine();
    VCL_EXCEPTION_NAME(EOutOfResources)
};

#undef VCL_EXCEPTION_NAME

}  // namespace base
