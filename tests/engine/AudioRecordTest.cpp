// The record of started sounds: bounded however long the run, like the log,
// and its dump says how many it dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Dump.h"
#include "engine/MediaFiles.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioRecordTest : public testsupport::EngineFixture {
protected:
    // `n` one-shots of clips "clip 0" .. "clip n-1" from one source.
    void startSounds(std::size_t n) {
        auto* source = e.objects.create("Speaker").addComponent<AudioSource>();
        auto clip = std::make_shared<AudioClip>();
        for (std::size_t i = 0; i < n; ++i) {
            clip->name = "clip " + std::to_string(i);
            source->PlayOneShot(clip);
        }
    }
};

// A long run keeps the first sounds and the latest, and counts what it
// dropped between them, in the record and in the dump.
TEST_F(AudioRecordTest, KeepsTheFirstAndLatestSoundsAndCountsTheDropped) {
    const std::size_t kept = Audio::kKeptFirstSounds + Audio::kKeptLatestSounds;
    for (const std::size_t started : {std::size_t(3), kept, kept + 1, kept + 4321}) {
        SCOPED_TRACE(started);
        e.audio.clearRecord();
        startSounds(started);
        const auto sounds = e.audio.started();
        const std::size_t dropped = started > kept ? started - kept : 0;
        ASSERT_EQ(sounds.size(), started - dropped);
        EXPECT_EQ(e.audio.droppedSounds(), dropped);
        EXPECT_EQ(sounds.front().clip, "clip 0");
        EXPECT_EQ(sounds.back().clip, "clip " + std::to_string(started - 1));
        if (dropped > 0) {
            EXPECT_EQ(sounds[Audio::kKeptFirstSounds - 1].clip, "clip " + std::to_string(Audio::kKeptFirstSounds - 1));
            EXPECT_EQ(sounds[Audio::kKeptFirstSounds].clip, "clip " + std::to_string(Audio::kKeptFirstSounds + dropped))
                << "the latest run on in order";
        }
        const Json dump = dumpEngine(e);
        EXPECT_EQ(dump["sounds"].size(), sounds.size());
        EXPECT_EQ(dump["soundsDropped"], dropped);
    }
}

}  // namespace
