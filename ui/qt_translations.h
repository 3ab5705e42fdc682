#pragma once
// Qt's own texts in Chinese: the buttons of its dialogs (确定, 取消), the
// report box's context menu (复制, 全选), the file and print dialogs, from the
// translations Debian's qt6-translations-l10n installs.

class QCoreApplication;

namespace korvane {

// Installs Qt's zh_CN translations (qtbase_zh_CN.qm in Qt's translations
// folder) on `app`, which owns them from then on. Returns false, and
// changes nothing, where they are not installed: Qt's texts stay English.
bool InstallQtChineseTranslations(QCoreApplication& app);

}  // namespace korvane
