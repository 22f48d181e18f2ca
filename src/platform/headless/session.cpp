/*
 * Builds the session without real services, so calls are only recorded.
 */
#include "platform/headless/session.h"

HeadlessSession::HeadlessSession(const Content& content, const std::filesystem::path& data_dir, Os os)
    : files(data_dir), rec(files, os), game(platform, content) {
    // Set once game is built: screen changes during its construction don't reach this handler.
    rec.record_screens(game.world);
}
