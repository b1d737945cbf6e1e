#pragma once

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Image.h"
#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>

/// A package with one picture, "box.png" of 60x30, to which a test adds layouts.
class LayoutFixture : public testing::Test {
protected:
    LayoutFixture()
    {
        engine::FileSystem::instance().setPackageDirectory(m_package.path().string());
        engine::Image(60, 30, engine::colors::White).save(m_package.path() / "box.png");
    }

    void write(const std::string& name, std::string_view text) { engine::writeFile(m_package.path() / name, text); }

    /// Reads a text as the file "N.ccbi", where N counts the calls from 1.
    template <class T = engine::Node>
    engine::Ref<T> read(std::string_view xml, engine::Node* owner = nullptr)
    {
        const std::string name = std::to_string(++m_reads) + ".ccbi";
        write(name, xml);
        return reader.read<T>(name, owner);
    }

    engine::LayoutReader reader;
    engine::LogRecorder defects{engine::LogLevel::Defect};

private:
    TemporaryDirectory m_package;
    int m_reads = 0;
};
