#include "run_time_report.h"

#include <cstdio>

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "toolkit_texts.h"
#include "qt_conversions.h"

void ReportRunTimeError(const QString& title, const QString& message, QWidget* window)
{
    std::fprintf(stderr, "%s: run-time error: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
        qUtf8Printable(message));
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Critical, title, fromUtf8(kRunTimeErrorHeading),
        QMessageBox::Ok, window);
    box.setInformativeText(message);
    box.exec();
}
