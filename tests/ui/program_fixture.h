// A main window over its own two files in a temporary folder, started with the About
// window confirmed, and small helpers for the modal windows the tests answer.
#pragma once

#include "store/file_paths.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tavlenor::test
{

// Runs act on the modal window that is open once the event loop runs again (the window a
// handler is about to exec()).
inline void OnNextModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        if (QWidget *modal = QApplication::activeModalWidget())
            act(modal);
    });
}

class ProgramTest : public ::testing::Test
{
protected:
    store::ProgramFiles Files() const
    {
        return {dir_.filePath(QStringLiteral("tavlenor.db")),
            dir_.filePath(QStringLiteral("tavlenor.ini")), true};
    }

    // The window after its start-up; the database's warnings are collected in warnings_.
    std::unique_ptr<ui::TfrmLuach> Start()
    {
        auto window = std::make_unique<ui::TfrmLuach>(
            Files(), [this](const QString &text) { warnings_ << text; },
            [](QWidget *) { return true; });
        EXPECT_TRUE(window->FormCreate());
        return window;
    }

    QTemporaryDir dir_;
    QStringList warnings_;
};

} // namespace tavlenor::test
