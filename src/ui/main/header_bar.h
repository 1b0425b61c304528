// The header bar of the main window, from right to left: the Hebrew/Gregorian switch, the
// year and month steps, the Hebrew and the Gregorian date boxes, "היום", "הגדרות",
// "הדפס" and the logo. It tells what the user asked for and shows the selected date; the
// main window decides what each request does.
#pragma once

#include <QDate>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tavlenor::ui
{

class GregDateBox;

class HeaderBar : public QWidget
{
    Q_OBJECT

public:
    explicit HeaderBar(QWidget *parent = nullptr);

    // True while the switch says "עברי" (Hebrew months).
    bool HebrewMode() const;
    // The text of the Hebrew date box, as typed.
    QString HebDateText() const;
    // The date of the Gregorian box: the last whole date the user gave it or it showed.
    QDate GregDate() const;

    // Shows the selected date: the Hebrew box always, the Gregorian box only while the user
    // is not typing in it. Writing the boxes raises none of the signals below.
    void ShowDate(const QString &hebText, const QDate &gregDate);

    // Turns a command off, with the reason as its tooltip.
    void DisableSettings(const QString &why);
    void DisablePrint(const QString &why);

signals:
    void PrevYearClicked();
    void PrevMonthClicked();
    void NextMonthClicked();
    void NextYearClicked();
    void TodayClicked();
    void SettingsClicked();
    void PrintClicked();
    // The switch moved; HebrewMode() says where to.
    void ModeChanged();
    // The user gave the Gregorian box another whole date.
    void GregDateEdited();
    // The user left the Hebrew box or pressed Enter in it.
    void HebDateEntered();

private:
    QPushButton *sSlider1 = nullptr;
    QPushButton *btn2 = nullptr;
    QPushButton *btn1 = nullptr;
    QLineEdit *edtHebDate = nullptr;
    GregDateBox *edtGregDate = nullptr;
    QPushButton *btn3 = nullptr;
    QPushButton *btn4 = nullptr;
    QPushButton *btnToday = nullptr;
    QPushButton *btnSettings = nullptr;
    QPushButton *btnPrint = nullptr;
};

} // namespace tavlenor::ui
