#include <plat/ui_driver.h>
namespace plat::user { void ForgetFileDialogAnswers() {} }
namespace plat::ui { void AnswerFileDialog(std::u16string, std::vector<Step>) {} }
