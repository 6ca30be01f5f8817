/*
 * Follows a Link from unset to assigned to vanished, for a scene component and for a plain model
 * object, checking that get() logs an error on a missing target while Peek() does not.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "model/GameSession.h"
#include "support/EngineFixture.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

namespace {
class Part : public MonoHandler {};
class LinkTest : public EngineFixture {};
}  // namespace

TEST_F(LinkTest, AnUnsetOrVanishedLinkComplainsWhenReadAndGivesNull) {
    AllowLog("[Link] Missing");
    Link<Part> link;
    EXPECT_EQ(link.Peek(), nullptr);
    EXPECT_FALSE(engine::Log::Contains("[Link] Missing", engine::LogLevel::Error));  // peeking is quiet
    EXPECT_EQ(link.get(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[Link] Missing Part", engine::LogLevel::Error));

    auto* part = scene->CreateObject("part")->AddComponent<Part>();
    link = part;
    EXPECT_EQ(link.get(), part);
    scene->Destroy(&part->gameObject());
    // The frame lets the destruction take effect before the link is read again.
    Frames(1);
    EXPECT_EQ(link.Peek(), nullptr);  // a weak handle: never dangles

    Link<GameSession> session;
    EXPECT_EQ(session.get(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[Link] Missing GameSession", engine::LogLevel::Error));
    // No scene object here: the link must give back this very instance, not a copy.
    GameSession model;
    session = model;
    EXPECT_EQ(session.get(), &model);
}
