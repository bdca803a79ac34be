#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/scene/world.h"

namespace pertasa {

/// A world of its own. An error in the log fails the test, unless the test takes it out of `errors`.
class EngineTest : public testing::Test {
public:
    ~EngineTest() override { EXPECT_THAT(errors, testing::IsEmpty()); }

protected:
    /// Builds the content of a layout, whose root is a canvas.
    Ref<Node> show(const std::string& content) {
        addLayouts("test.xml", "<canvas key='test'>" + content + "</canvas>");
        return instantiate("test", world.root());
    }

    template <class T = Node>
    Ref<T> named(std::string_view path) {
        if constexpr (std::is_same_v<T, Node>) {
            return world.find(path);
        } else {
            return world.find(path)->get<T>();
        }
    }

    std::vector<std::string> errors, warnings;
    LogSink sink{[this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) (level == LogLevel::Error ? errors : warnings).emplace_back(line);
    }};
    World world;
};

}  // namespace pertasa
