/*
 * Hands the same platform to the game and its world.
 */
#include "core/game.h"

Game::Game(Platform& p, const Content& c) : platform(p), content(c), world(p) {}
