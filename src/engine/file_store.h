#pragma once
// The store on disk: one INI file per name in the data folder. A save never
// truncates a file in place: it writes a temporary file beside it, syncs it and
// renames it over the old one, so a crash or a full disk mid-write leaves the
// old file whole.
#include <filesystem>

#include "engine/platform.h"

class FileStore : public Store {
public:
    explicit FileStore(std::filesystem::path dir);
    bool exists(std::string_view file) override;
    void create_empty(std::string_view file) override;
    long long read(std::string_view file, std::string_view section, std::string_view key,
                   long long dflt) override;
    void write(std::string_view file, std::string_view section, std::string_view key,
               long long value) override;

    // Parses a stored number; anything but a finite number reads as dflt.
    static long long parse_number(const char* text, long long dflt);

private:
    std::filesystem::path path(std::string_view file) const;
    std::filesystem::path dir_;
};

// Writes bytes to path atomically: temporary file, fsync, rename, fsync folder.
bool write_file_atomically(const std::filesystem::path& path, const std::string& bytes);
