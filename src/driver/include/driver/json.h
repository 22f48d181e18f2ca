/*
 * Builds one JSON object by appending to a single string. The public constructor writes the "kind"
 * pair, chained calls add further pairs in call order, and done() returns the text with its
 * closing brace. Keys are not checked for repeats.
 */
#pragma once
// Just enough JSON to write one object a line.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

class JsonLine {
public:
    explicit JsonLine(std::string_view kind) { str("kind", kind); }
    JsonLine& str(std::string_view key, std::string_view v) {
        name(key);
        quote(v);
        return *this;
    }
    // A whole-number type prints as itself; a double through number().
    template <class T>
    JsonLine& num(std::string_view key, T v) {
        // bool is refused because std::to_string would print it as 1 or 0; boolean() writes true
        // or false.
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a number");
        name(key);
        if constexpr (std::is_integral_v<T>)
            out_ += std::to_string(v);
        else
            out_ += number(static_cast<double>(v));
        return *this;
    }
    JsonLine& boolean(std::string_view key, bool v) {
        name(key);
        out_ += v ? "true" : "false";
        return *this;
    }
    // The text goes in unescaped, so it must already be valid JSON, such as a list put together
    // with quoted() and number().
    JsonLine& raw(std::string_view key, std::string_view json) {
        name(key);
        out_ += json;
        return *this;
    }
    std::string done() const { return out_ + "}"; }

    // A whole value prints every digit, however large; a fraction keeps six.
    static std::string number(double v) {
        // JSON has no way to write infinity or NaN.
        if (!std::isfinite(v)) return "null";
        if (v == std::floor(v)) {
            if (v == 0) return "0";  // and not "-0"
            // The largest double has 309 digits, which fit with a sign and the closing zero.
            char buf[320];
            std::snprintf(buf, sizeof buf, "%.0f", v);
            return buf;
        }
        char buf[32];
        // Six significant digits, not six decimals: 1234.5678 prints as 1234.57.
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }
    static std::string quoted(std::string_view s) {
        JsonLine j;
        j.quote(s);
        return j.out_;
    }

private:
    JsonLine() = default;
    void name(std::string_view key) {
        // An empty string means no pair has been written yet, so the first name opens the object.
        out_ += out_.empty() ? "{" : ",";
        quote(key);
        out_ += ':';
    }
    void quote(std::string_view s) {
        out_ += '"';
        // Read as unsigned, the bytes of UTF-8 letters are 0x80 or more and pass through
        // unchanged; as signed values they could fall below 0x20 and be escaped.
        for (unsigned char c : s) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out_ += buf;
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
        }
        out_ += '"';
    }
    std::string out_;
};
