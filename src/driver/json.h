/*
 * Builds a JSON object field by field in one string through chained calls, with done() supplying
 * the closing brace. Numbers all pass through double here, and keys and text go through the same
 * escaping.
 */
#pragma once
// Just enough JSON to write one object a line.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

class JsonLine {
public:
    explicit JsonLine(std::string_view kind) { str("kind", kind); }
    JsonLine& str(std::string_view key, std::string_view v) {
        name(key);
        quote(v);
        return *this;
    }
    // Takes a double, so an integer argument is converted first and is exact only up to 2^53.
    JsonLine& num(std::string_view key, double v) {
        name(key);
        out_ += number(v);
        return *this;
    }
    JsonLine& boolean(std::string_view key, bool v) {
        name(key);
        out_ += v ? "true" : "false";
        return *this;
    }
    // Appends the value as it stands; it must already be valid JSON.
    JsonLine& raw(std::string_view key, std::string_view json) {
        name(key);
        out_ += json;
        return *this;
    }
    std::string done() const { return out_ + "}"; }

    static std::string number(double v) {
        if (!std::isfinite(v)) return "null";
        // The bound keeps the cast well within long long. Whole values below it print all their
        // digits, and negative zero becomes 0; from 1e15 on the short form below applies, so 1e15
        // itself prints as 1e+15.
        if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }
    static std::string quoted(std::string_view s) {
        // Uses the private constructor, which adds no kind field, so the buffer holds the quoted
        // string and nothing else.
        JsonLine j;
        j.quote(s);
        return j.out_;
    }

private:
    JsonLine() = default;
    void name(std::string_view key) {
        // The buffer is empty only before the first field, so this picks the opening brace once
        // and commas afterwards.
        out_ += out_.empty() ? "{" : ",";
        quote(key);
        out_ += ':';
    }
    void quote(std::string_view s) {
        out_ += '"';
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
