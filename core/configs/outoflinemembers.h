#pragma once

// Out-of-line special members for the configuration records. A record holds
// dozens of strings and nested records; its copy, move and destruction, made
// inline in every file that copies one, were most of the compile time of
// those files. Declared in the record with TESSARO_OUT_OF_LINE_MEMBERS and
// defined (as the defaults) in its .cpp with TESSARO_DEFINE_OUT_OF_LINE_MEMBERS.
// Every scalar member of such a record needs its own initializer: a record
// built with "Type{}" is no longer zero-filled.

#define TESSARO_OUT_OF_LINE_MEMBERS(Type)                                                                              \
    Type();                                                                                                            \
    Type(const Type &other);                                                                                           \
    Type(Type &&other) noexcept;                                                                                       \
    Type &operator=(const Type &other);                                                                                \
    Type &operator=(Type &&other) noexcept;                                                                            \
    ~Type();                                                                                                           \
    bool operator==(const Type &other) const

#define TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(Type)                                                                       \
    Type::Type() = default;                                                                                            \
    Type::Type(const Type &other) = default;                                                                           \
    Type::Type(Type &&other) noexcept = default;                                                                       \
    Type &Type::operator=(const Type &other) = default;                                                                \
    Type &Type::operator=(Type &&other) noexcept = default;                                                            \
    Type::~Type() = default;                                                                                           \
    bool Type::operator==(const Type &other) const = default
