// The program start of Gableton2 and Gableton1.

#include "platform/Application.h"
#include "ufrmMain.h"

int main(int argc, char* argv[])
{
    TApplication Application(argc, argv);
    Application.Initialize();
    Application.CreateForm<TfrmMain>();
    return Application.Run();
}
