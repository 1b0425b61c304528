// The tray icon: today's Hebrew day of the month on a calendar page, a tooltip with the
// day's line and the next day time to come, and a menu (the window, today's times, quit).
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace tavlenor::ui
{

// The tray's picture at size x size pixels: a calendar page (a blue band over a white
// sheet) with the day's letters, as large as the sheet allows: "כג" at 16 pixels.
QImage TrayPicture(const QString &dayLetters, int size);

class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop has a tray to hold the icon.
    static bool Available();
    bool Visible() const;

    // The day's letters, the tooltip, and the rows of today's times ("נץ החמה 6:11").
    void Update(const QString &dayLetters, const QString &toolTip, const QStringList &times);
    // A balloon over the icon; false when the icon cannot show one.
    bool ShowMessage(const QString &title, const QString &body);

    QSystemTrayIcon *Icon() const { return icon_; }
    QMenu *Menu() const { return menu_.get(); }

signals:
    void ShowWindow();
    void Quit();

private:
    QSystemTrayIcon *icon_ = nullptr;
    std::unique_ptr<QMenu> menu_; // the icon only points at its menu
    QMenu *times_ = nullptr;
    QString letters_;
};

} // namespace tavlenor::ui
