/*
 * Hands the arguments after the program's name to runCheck; its result is the exit status.
 */
#include <iostream>

#include "check.h"

int main(int argc, char** argv)
{
    return check::runCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
