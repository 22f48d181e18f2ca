#pragma once
// The back-key entities, and o_next, which moves on to the next screen.
#include "core/game.h"

enum class BackKind { Keluar, Back, ToSoal, ToLevel, RestartPoint };

class BackKey : public GameEntity {
public:
    BackKey(Game& game, BackKind kind);
    void on_create() override;
    void on_back() override;

private:
    BackKind kind_;
};

class NextScreen : public GameEntity {
public:
    explicit NextScreen(Game& game);
    void on_release() override { world().goto_next(); }
    void on_draw() override {}  // no look
};

std::string_view back_key_type(BackKind kind);
