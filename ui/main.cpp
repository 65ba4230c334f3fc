// Tilmera: creates the six windows, shows the main one and runs the event loop
// until it closes.
#include "ui/Forms.h"
#include "ui/help/Pictures.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/mainwindow/WindowSettings.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include <exception>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The names under which the window's settings are kept.
    NameApplication();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(InitialPicture().scaled(64, 64))));
    try {
        ApplicationForms forms;
        // The main window opens in the middle of the screen, or where it was last.
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!Form1->PlaceRestored && screen != nullptr) {
            QRect place = Form1->frameGeometry();
            place.moveCenter(screen->availableGeometry().center());
            Form1->move(place.topLeft());
        }
        Form1->show();
        QApplication::exec();
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    }
    return 0;
}
