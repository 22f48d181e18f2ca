// Sound in the window, on SDL's dummy audio device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "look/sounds.h"
#include "platform/sdl/sdl_sound.h"

TEST(WindowSound, StoppingASoundStopsEveryInstanceAndLeavesTheOthers) {
    // Set before open() because SDL picks its audio driver from this variable when audio starts;
    // the final 1 replaces any value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string note;
    SdlSound sound(TERKA_SOUND_DIR, kSoundNames, note);
    ASSERT_TRUE(sound.open()) << note;
    ASSERT_TRUE(note.empty()) << note;
    // All four sounds loop, so none can run out by itself before the counts are read: three of one
    // name plus sound6 make 4, and stopping that name leaves 1.
    for (int i = 0; i < 3; ++i) sound.play("snd_key_berulang", true, 1);
    sound.play("sound6", true, 1);
    EXPECT_EQ(sound.playing(), 4);
    sound.stop("snd_key_berulang");
    EXPECT_EQ(sound.playing(), 1) << "every instance of the click stops, the loop plays on";
    sound.stop("no_such_sound");
    EXPECT_EQ(sound.playing(), 1);
    sound.stop_all();
    EXPECT_EQ(sound.playing(), 0);
}

TEST(WindowSound, NoDeviceOrMissingFilesPlaySilentWithANote) {
    {
        setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        std::string note;
        SdlSound sound(TERKA_SOUND_DIR, kSoundNames, note);
        EXPECT_FALSE(sound.open());
        EXPECT_NE(note.find("no sound device"), std::string::npos) << note;
        sound.play("snd_benar", false, 1);  // nothing to play on, and no harm
        sound.stop("snd_benar");
        sound.stop_all();
    }
    // A driver that exists again, so the device is not what fails in this half.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string note;
    SdlSound sound("/nonexistent-sound-dir", kSoundNames, note);
    // open() has not been called on this object, so the note about missing files comes from the
    // constructor alone.
    EXPECT_NE(note.find("/nonexistent-sound-dir/snd_key_berulang.wav"), std::string::npos) << note;
    EXPECT_NE(note.find("sox"), std::string::npos) << note;
    sound.play("snd_benar", false, 1);
    EXPECT_EQ(sound.playing(), 0);
}
