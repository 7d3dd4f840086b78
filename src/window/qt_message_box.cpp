#include "qt_message_box.h"

#include <QMessageBox>
#include <QString>

void QtMessageBox::show(const std::string& text, const std::string& caption)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, owner);
    box.exec();
}
