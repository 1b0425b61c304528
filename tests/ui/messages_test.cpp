// The two message boxes, answered by a timer the way a user would answer them.
#include "store/warning.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tavlenor::ui
{
namespace
{

using namespace Qt::StringLiterals;

struct SeenBox {
    QString title, text, details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QMessageBox::StandardButtons buttons;
};

// Waits for the modal box, records it, then lets answer close it.
void AnswerNextBox(SeenBox &seen, std::function<void(QMessageBox &)> answer)
{
    // The timer lives on the heap and polls every 10 ms because the message call blocks the test
    // inside the box's modal loop until something answers it. The lambda holds seen by reference,
    // so seen must outlive the answer, which it does because the modal call returns only after
    // answer has run.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Until the box is up no modal widget is active, so this tick does nothing and the next
        // one tries again.
        if (!box)
            return;
        // The timer is stopped before answering, so a later tick cannot answer this box twice or
        // answer some other modal window.
        timer->stop();
        timer->deleteLater();
        // The box is read before answer runs, because the click or key in answer closes it.
        seen = {box->windowTitle(), box->text(), box->detailedText(), box->icon(),
            box->layoutDirection(), box->standardButtons()};
        answer(*box);
    });
    timer->start();
}

TEST(Messages, AskYesNoIsARightToLeftQuestion)
{
    // Each case pairs one way a user could close the question with the bool that AskYesNo should
    // return for it.
    const struct {
        const char *why;
        std::function<void(QMessageBox &)> answer;
        bool expected;
    } cases[] = {
        {"Yes", [](QMessageBox &box) { box.button(QMessageBox::Yes)->click(); }, true},
        {"No", [](QMessageBox &box) { box.button(QMessageBox::No)->click(); }, false},
        {"Enter takes the default, Yes",
            [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); }, true},
        {"Escape answers No", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); },
            false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        SeenBox seen;
        // The answer is armed before the call, because AskYesNo does not return until the box is
        // closed.
        AnswerNextBox(seen, c.answer);
        EXPECT_EQ(AskYesNo(u"הנך עומד למחוק את הארוע, האם להמשיך?"_s), c.expected);
        EXPECT_EQ(seen.title, u"tavlenor-tests"_s);
        EXPECT_EQ(seen.text, u"הנך עומד למחוק את הארוע, האם להמשיך?"_s);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.direction, Qt::RightToLeft);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

TEST(Messages, ShowWarningIsARightToLeftWarning)
{
    SeenBox seen;
    AnswerNextBox(seen, [](QMessageBox &box) { box.button(QMessageBox::Ok)->click(); });
    ShowWarning(u"קרתה תקלה בפתיחת הנתונים:\nפרטים"_s);
    EXPECT_EQ(seen.title, ApplicationTitle());
    EXPECT_EQ(seen.text, u"קרתה תקלה בפתיחת הנתונים:\nפרטים"_s);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.direction, Qt::RightToLeft);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST(Messages, StoreWarningsBecomeWarningBoxesOnceInstalled)
{
    // ShowStoreWarnings routes store::Warn into a warning box; this is done before Warn, because a
    // warning raised before then would not open a box.
    ShowStoreWarnings();
    SeenBox seen;
    AnswerNextBox(seen, [](QMessageBox &box) { box.button(QMessageBox::Ok)->click(); });
    store::Warn(u"לא ניתן לשמור את ההגדרות"_s);
    // The empty function is put back so that warnings raised by later tests open no boxes that
    // nobody answers.
    store::SetWarningFunction({});
    EXPECT_EQ(seen.text, u"לא ניתן לשמור את ההגדרות"_s);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

// A write the database refuses: the box says one Hebrew line, and SQLite's words and what
// was being done wait behind its details.
TEST(Messages, ARefusedWriteShowsOneHebrewLineWithTheDetailsBehindIt)
{
    const store::StoreError cases[] = {
        store::StoreError(u"עדכון רשומה בטבלה \"Events\" נכשלה"_s, store::DbFault::ReadOnly,
            u"attempt to write a readonly database Unable to fetch row"_s),
        store::StoreError(u"השחזור נכשל"_s, store::DbFault::Other, u"no such column: x"_s),
    };
    for (const store::StoreError &error : cases) {
        SCOPED_TRACE(error.FullText().toStdString());
        SeenBox seen;
        AnswerNextBox(seen, [](QMessageBox &box) { box.button(QMessageBox::Ok)->click(); });
        // Guarded returns false when its action throws, and shows the StoreError as a critical box
        // with a null parent.
        EXPECT_FALSE(Guarded(nullptr, [&error] { throw error; }));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        // The main text holds no Latin letter, so SQLite's English message and the table name can
        // only be behind the details.
        EXPECT_FALSE(seen.text.contains(QRegularExpression(u"[A-Za-z]"_s)))
            << seen.text.toStdString();
        EXPECT_TRUE(seen.details.contains(error.Detail())) << seen.details.toStdString();
    }
}

TEST(Messages, LatinTextsStandInLeftToRightIsolates)
{
    // U+2066 and U+2069 are the Unicode left-to-right isolate and pop-isolate marks, so a path
    // keeps its own order inside a Hebrew sentence.
    EXPECT_EQ(Ltr(u"/data/tavlenor.ini"_s), u"\u2066/data/tavlenor.ini\u2069"_s);
}

} // namespace
} // namespace tavlenor::ui
