/*
 * Gives the shared values their single definition, zero or false at load.
 */
#include "shell/game_state.h"

int LEVELNO = 0;
int open_check = 0;
float StoreiconadX = 0;
float StoreiconadY = 0;
float Device_Resosultion_Height = 0;
engine::Size ResolutionSize{0, 0};
int soundbg = 0;
bool RateUsManage = false;
