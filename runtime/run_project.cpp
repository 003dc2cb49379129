#include "run_project.h"

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QtGlobal>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif

#include "form_window.h"
#include "platform.h"
#include "project_descriptor.h"
#include "qt_conversions.h"
#include "run_time_error.h"
#include "run_time_report.h"
#include "startup_messages.h"
#include "toolkit_translator.h"
#include "visible_display.h"

namespace {

// Qt never sees the real command line, so toolkit options given there
// change nothing. QApplication keeps references to both.
int argumentCount = 1;
std::string programName;
char* arguments[] = {nullptr, nullptr};

char** argumentsFor(const ProjectDescriptor& project)
{
    programName = project.executableName;
    arguments[0] = programName.data();
    return arguments;
}

// The toolkit, made and set up for the project, and its one window.
class WindowRun {
public:
    WindowRun(const ProjectDescriptor& project, const WindowFactory& makeWindow);
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Loads and shows the window, and runs it: the exit code.
    int exec();

private:
    void setUpToolkit(const ProjectDescriptor& project);

    PlatformRun platform_;
    StartupMessages startup_;
    QApplication application_;
    ToolkitTranslator translator_;
    QString title_;
    std::unique_ptr<FormWindow> window_;
};

WindowRun::WindowRun(const ProjectDescriptor& project, const WindowFactory& makeWindow)
    : startup_(project.noDisplayLine)
    , application_(argumentCount, argumentsFor(project))
    , title_(fromUtf8(project.title))
{
    setUpToolkit(project);
    window_ = makeWindow();
}

void WindowRun::setUpToolkit(const ProjectDescriptor& project)
{
#if QT_CONFIG(thread)
    // Qt's raster engine splits a fill of many spans (any line taller than
    // about 100 px) among its global pool's threads, up to one per core. The
    // window's few such lines gain nothing from more than one, and each
    // thread keeps its stack and heap arena resident.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
    if (platform_.removeMadeRuntimeFolder())
        startup_.dropMessagesStartingWith(QStringLiteral("QStandardPaths: "));
    startup_.passOn();
    if (!ToolkitCanShowWindows())
        ExitWithoutVisibleDisplay(project.noDisplayLine);
    platform_.prepareFirstWindow();
    QCoreApplication::installTranslator(&translator_);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QCoreApplication::setApplicationName(fromUtf8(project.name));
    QCoreApplication::setApplicationVersion(fromUtf8(project.version));
    QCoreApplication::setOrganizationDomain(fromUtf8(project.organisationDomain));
    QGuiApplication::setDesktopFileName(fromUtf8(project.desktopFileName));
    // Pixels as they are: no image reader, so no plugins probed and no
    // decoder paged in.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(toQImage(project.icon))));
    QLocale::setDefault(QLocale(fromUtf8(project.localeName)));
}

int WindowRun::exec()
{
    FormWindow& window = *window_;
    try {
        window.load();
    } catch (const RunTimeError& error) {
        ReportRunTimeError(title_, QString::fromUtf8(error.what()));
        return platform_.end(QApplication::exec());
    }
    QObject::connect(&window, &FormWindow::runTimeError, &window,
        [this](const QString& message) { ReportRunTimeError(title_, message, window_.get()); });
    platform_.show(window);
    return platform_.end(QApplication::exec());
}

} // namespace

int RunWindow(const ProjectDescriptor& project, const WindowFactory& makeWindow)
{
#ifdef Q_OS_WASM
    // In a page exec() hands the stack back to the browser, which reuses
    // it, and never returns: the run lasts as long as the page.
    return (new WindowRun(project, makeWindow))->exec();
#else
    WindowRun run(project, makeWindow);
    return run.exec();
#endif
}

void RunProject(const ProjectDescriptor& project)
{
    std::exit(RunWindow(project, project.startWindow));
}
