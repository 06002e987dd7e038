#pragma once

class MainWindow;

// For the walking benchmark: every pet window walks back and forth between its spot and a point
// 400 px beside it, one goto leg after the other, until the program ends.
void benchWalkBackAndForth(MainWindow* host);
