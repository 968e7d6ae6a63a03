// How the page calls a module. Each module declares its calls once, in a table of signatures
// (CoreCalls.def, LoaderCalls.def: one QUILLMARK_CALL(Member, method, Kind...) line per call);
// from that table come both the module's one extern "C" entry point, which runs a call by its
// place in the table (ModuleCall, CallAt), and the page's JavaScript methods, which
// ModuleCalls.js makes at start from the same table as the module hands it over (Signatures).
// Every call answers in JSON (operations/JsonOutput.h), kept by the module until its next answer.
#pragma once

#include "web/PageText.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quillmark::web {

// One argument as ModuleCalls.js writes it into the module's memory: an address and a size, or a
// number in Size.
struct TCallArgument {
    std::uintptr_t Data;
    std::size_t Size;
};

// The kinds of argument a table names, each with what the module's member takes for it:
//   Text    a string, as its UTF-8 bytes
//   Bytes   a Uint8Array, its bytes as they are
//   Texts   an array of strings, as (address, length) pairs
//   Numbers an array of 32-bit integers
//   Number  one 32-bit integer
//   Column  a column's name, in any form the command line takes: the member gets the column the
//           object's FindColumn finds for it, and for a name that finds none the call answers
//           "no column NAME" (NoColumnAnswer) without calling the member
struct Text {
    static std::string_view Of(const TCallArgument& a) {
        return TextOf(reinterpret_cast<const char*>(a.Data), a.Size);
    }
};
struct Bytes : Text {};
struct Texts {
    static std::span<const TPageText> Of(const TCallArgument& a) {
        return {reinterpret_cast<const TPageText*>(a.Data), a.Size};
    }
};
struct Numbers {
    static std::span<const std::int32_t> Of(const TCallArgument& a) {
        return {reinterpret_cast<const std::int32_t*>(a.Data), a.Size};
    }
};
struct Number {
    static std::int32_t Of(const TCallArgument& a) { return static_cast<std::int32_t>(a.Size); }
};
struct Column {
    template <typename Object> static auto Of(const Object& object, const TCallArgument& a) {
        return object.FindColumn(Text::Of(a));
    }
};

// {"error": "no column NAME"}: the page only asks for columns that the object found for it.
std::string NoColumnAnswer(std::string_view name);

// An argument as its kind reads it: a Column as the object's column (a pointer, null for none),
// the others as they are.
template <typename Kind, typename Object>
auto ArgumentOf(const Object& object, const TCallArgument& a) {
    if constexpr (std::is_same_v<Kind, Column>)
        return Kind::Of(object, a);
    else
        return Kind::Of(a);
}

template <typename Kind, typename Value> decltype(auto) Passed(const Value& value) {
    if constexpr (std::is_same_v<Kind, Column>)
        return *value;
    else
        return value;
}

template <typename> struct TMemberClass;
template <typename Object, typename Result, typename... Args>
struct TMemberClass<Result (Object::*)(Args...)> {
    using Type = Object;
};
template <typename Object, typename Result, typename... Args>
struct TMemberClass<Result (Object::*)(Args...) const> {
    using Type = Object;
};

// One call of the table: the member with its arguments read as their kinds say, or the answer
// for the first Column argument that names no column. A table whose kinds do not fit the
// member's parameters does not compile.
template <auto Member, typename... Kinds>
std::string ModuleCall(typename TMemberClass<decltype(Member)>::Type& object,
                       const TCallArgument* args) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        const std::tuple read{ArgumentOf<Kinds>(object, args[I])...};
        std::string missing;
        const bool found = ([&] {
            if constexpr (std::is_same_v<Kinds, Column>) {
                if (!std::get<I>(read)) {
                    missing = NoColumnAnswer(Text::Of(args[I]));
                    return false;
                }
            }
            return true;
        }() && ...);
        return found ? (object.*Member)(Passed<Kinds>(std::get<I>(read))...) : missing;
    }
    (std::index_sequence_for<Kinds...>{});
}

template <typename Object>
using TModuleCall = std::string (*)(Object& object, const TCallArgument* args);

// The call at `index` of the table; {"error": ...} for an index past it.
template <typename Object>
std::string CallAt(std::span<const TModuleCall<Object>> calls, Object& object, std::size_t index,
                   const TCallArgument* args);

// {"error": "no call N"}
std::string NoCallAnswer(std::size_t index);

template <typename Object>
std::string CallAt(std::span<const TModuleCall<Object>> calls, Object& object, std::size_t index,
                   const TCallArgument* args) {
    return index < calls.size() ? calls[index](object, args) : NoCallAnswer(index);
}

} // namespace quillmark::web

// The entries of a module's table as its calls, in the table's order, and as the text its page
// makes its methods of (one "method Kind, Kind" line each):
//   #define QUILLMARK_CALL(...) QUILLMARK_MODULE_CALL(TWebCatalogue, __VA_ARGS__)
//   constexpr TModuleCall<TWebCatalogue> CoreCalls[] = {
//   #include "web/CoreCalls.def"
//   };
#define QUILLMARK_MODULE_CALL(Object, Member, method, ...)                                         \
    &::quillmark::web::ModuleCall<&Object::Member __VA_OPT__(, ) __VA_ARGS__>,
#define QUILLMARK_CALL_SIGNATURE(Member, method, ...) #method " " #__VA_ARGS__ "\n"
