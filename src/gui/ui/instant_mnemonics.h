// Buttons pressed by their mnemonic (Alt+A for "全置換(&A)") act at once.
// Qt answers a button's mnemonic with animateClick(), which shows the button
// down and clicks it only 100 ms later: a command started from the keyboard
// then took 100 ms longer than the same command by mouse.
#ifndef VEXLORM_GUI_UI_INSTANT_MNEMONICS_H_
#define VEXLORM_GUI_UI_INSTANT_MNEMONICS_H_

namespace vexlorm {

// Makes every button of the application, in every dialog and message box,
// click as soon as its mnemonic is pressed, as a mouse click does. Once per
// application; later calls do nothing.
void UseInstantMnemonics();

}  // namespace vexlorm

#endif  // VEXLORM_GUI_UI_INSTANT_MNEMONICS_H_
