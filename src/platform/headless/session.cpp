/*
 * Builds the headless game, then routes screen changes to the record and shown messages to spoken.
 */
#include "platform/headless/session.h"

HeadlessSession::HeadlessSession(const Content& content, const std::filesystem::path& data_dir, Os os)
    : files(data_dir), rec(files, os), game(platform, content) {
    rec.record_screens(game.world);
    recorder.on_told = [this](std::string_view text) { spoken.told(text); };
}
