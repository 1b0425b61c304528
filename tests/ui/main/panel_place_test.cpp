// The place of the day-times panel as the user meets it: a place deleted from the list, a
// stored place whose values are out of range, and a name typed in the box that names none.
#include "program_fixture.h"
#include "ui/main/main_window.h"
#include "ui/places/place_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

using tavlenor::test::OnNextModal;
using tavlenor::ui::TfrmPlaceLists;
using PanelPlaceTest = tavlenor::test::ProgramTest;

const QString kJerusalem = QStringLiteral("ירושלים");

// Types the text key by key (QTest::keyClicks knows only ASCII keys).
void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QComboBox *PlaceBox(tavlenor::ui::TfrmLuach &w)
{
    return w.findChild<QComboBox *>(QStringLiteral("cbbPlacess"));
}

// Deleting the panel's place from the list moves the panel to another place while the list
// is still open, after one question.
TEST_F(PanelPlaceTest, DeletingThePanelsPlaceMovesThePanelAtOnceAfterOneQuestion)
{
    auto w = Start();
    ASSERT_EQ(w->PlaceName(), kJerusalem);
    QPushButton *manage = nullptr;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->toolTip() == QStringLiteral("ניהול מקומות"))
            manage = b;
    ASSERT_NE(manage, nullptr);

    int questions = 0;
    QString placeWhileOpen;
    QTimer answer; // answers Yes to every question, however many come
    QObject::connect(&answer, &QTimer::timeout, [&questions] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++questions;
            box->button(QMessageBox::Yes)->click();
        }
    });
    OnNextModal([&](QWidget *modal) {
        auto *list = qobject_cast<TfrmPlaceLists *>(modal);
        ASSERT_NE(list, nullptr);
        Type(list->FindBox(), kJerusalem);
        answer.start(10);
        QPushButton *remove = nullptr;
        for (QPushButton *b : list->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("מחק"))
                remove = b;
        ASSERT_NE(remove, nullptr);
        QTest::mouseClick(remove, Qt::LeftButton);
        answer.stop();
        placeWhileOpen = w->PlaceName();
        list->close();
    });
    QTest::mouseClick(manage, Qt::LeftButton);

    EXPECT_EQ(questions, 1);
    EXPECT_EQ(placeWhileOpen, QStringLiteral("תל אביב"));
    EXPECT_EQ(PlaceBox(*w)->currentText(), QStringLiteral("תל אביב"));
    EXPECT_FALSE(w->EveningTime(3).isEmpty());
}

// A text that names no place gives way to the chosen place; a place's name takes it.
TEST_F(PanelPlaceTest, ThePlaceBoxKeepsOnlyThePlacesNames)
{
    auto w = Start();
    QComboBox *box = PlaceBox(*w);
    for (const QString &typed : {QStringLiteral("london"), QStringLiteral("abc def")}) {
        box->lineEdit()->selectAll();
        Type(box->lineEdit(), typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(box->currentText(), kJerusalem) << typed.toStdString();
        EXPECT_EQ(w->PlaceName(), kJerusalem);
    }
    box->lineEdit()->selectAll();
    Type(box->lineEdit(), QStringLiteral("חיפה"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->PlaceName(), QStringLiteral("חיפה"));
}

// A stored place with a value out of range gives no times, and the note names the field
// and the value.
TEST_F(PanelPlaceTest, AStoredValueOutOfRangeIsNamedInsteadOfUsed)
{
    {
        auto w = Start();
        auto &places = w->Store().tblPlacess;
        ASSERT_TRUE(places.Locate(QStringLiteral("PLACE"), kJerusalem));
        places.Edit();
        places.SetField(QStringLiteral("HDLN"), 300);
        places.Post();
    }
    auto w = Start();
    EXPECT_EQ(w->PlaceName(), QString());
    EXPECT_EQ(w->EveningTime(7), QString());
    const QString note = w->PlaceNote();
    EXPECT_TRUE(note.contains(QStringLiteral("הדלקת נרות"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("\u2066300\u2069"))) << note.toStdString();
}

} // namespace
