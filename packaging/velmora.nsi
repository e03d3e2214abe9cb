; Velmora's installer: one user, no administrator rights, in French.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.2.3 -DSTAGE=DIR -DLICENCE_PAGE=FILE -DICON=FILE
;            (-DUNINSTALLER_PASS=UNINSTALLER | -DUNINSTALLER_FROM_PASS=UNINSTALLER) -DOUTFILE=FILE velmora.nsi
;
; packaging/make-dist.sh runs it twice: the first pass makes the uninstaller,
; which make-dist.sh then signs, the second the installer.
;
; STAGE holds what is installed, as it ships: Velmora.exe, LISEZMOI.txt,
; LICENCE.txt and Licences\*.txt; LICENCE_PAGE is the licence as the
; licence page shows it (UTF-8). Both the installer and its uninstaller take /S.

Unicode true
SetCompressor /SOLID lzma
; The files' own dates would make two builds of the same sources differ.
SetDateSave off
RequestExecutionLevel user
ManifestSupportedOS all

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define PRODUCT "Velmora"
; The maker, as the About box names it.
!define MAKER "Quillon"
!define MAKER_URL "https://velmora.example/"
!define COPYRIGHT_YEAR 2026
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The window that carries Velmora's taskbar button, and takes the taskbar's Close.
!define VELMORA_WINDOW_CLASS "VelmoraApplication"
!define UNINSTALLER "Desinstaller.exe"
; One installer or uninstaller at a time, for the user's session: the
; mutex that the one at work holds until it ends.
!define SETUP_MUTEX "Velmora.Installation"
; Set by an installer for the earlier copy's uninstaller it runs and waits
; for: the lock it holds covers that uninstaller too.
!define SETUP_LOCK_HELD "VELMORA_INSTALLATION_LOCK_HELD"
; The exit code of an installer or uninstaller that another one at work
; turned away; 1 (cancelled) and 2 (stopped) are NSIS's own.
!define EXIT_BUSY 3

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
; The stub writes the space texts on each change of the folder, and none
; of the free space for a drive that isn't there; for a folder it accepts,
; ShowSpaceTexts writes them again with a decimal comma.
SpaceTexts "Espace requis : " "Espace disponible : "
BrandingText "${PRODUCT} ${VERSION}"

; The uninstaller is made in a first pass of this script (UNINSTALLER_PASS),
; which differs only by its version resource: that pass's uninstaller
; (UNINSTALLER_PASS.unsigned), signed by make-dist.sh as UNINSTALLER_PASS,
; is the one the second pass, the installer, writes out. NSIS gives
; an uninstaller the version resource of the installer it is made with.
!ifdef UNINSTALLER_PASS
    !define FILE_DESCRIPTION "Désinstallation de ${PRODUCT}"
    !define ORIGINAL_FILENAME "${UNINSTALLER}"
    !uninstfinalize 'cp "%1" "${UNINSTALLER_PASS}.unsigned"'
!else
    !define FILE_DESCRIPTION "Installation de ${PRODUCT}"
    !define ORIGINAL_FILENAME "${PRODUCT}-${VERSION}-installation.exe"
    !uninstfinalize 'cp "%1" "${UNINSTALLER_FROM_PASS}.second-pass" && cp "${UNINSTALLER_FROM_PASS}" "%1"'
!endif
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "${FILE_DESCRIPTION}"
VIAddVersionKey /LANG=1036 "OriginalFilename" "${ORIGINAL_FILENAME}"
VIAddVersionKey /LANG=1036 "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© ${COPYRIGHT_YEAR} ${MAKER}"

Var DirectoryPageText  ; the directory page's text, which names an earlier copy
Var EarlierFolder      ; the folder of an installed copy, from its entry, or ""
Var MoveRunValue       ; 1 when the start-up entry started the earlier copy
Var ProgramToClose     ; the program file whose running Velmora CloseVelmora ends
Var ClosedVelmora      ; 1 once CloseVelmora has ended a running Velmora
Var Uninstalled        ; 1 once the uninstall section has removed the copy
Var CleanerStarted     ; 1 once un.DeleteOwnFileAfterExit has run

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Ce programme va installer ${PRODUCT} ${VERSION} pour votre compte.$\r$\n$\r$\n\
Si ${PRODUCT} est ouvert, il sera fermé pendant l'installation ; vos réglages enregistrés sont gardés.$\r$\n$\r$\n\
Cliquez sur Suivant pour continuer."
!insertmacro MUI_PAGE_WELCOME
; The MIT licence asks nothing of whoever only uses the program: the page
; shows it, and goes on with Suivant rather than asking for an agreement.
!define MUI_PAGE_HEADER_TEXT "Licence"
!define MUI_PAGE_HEADER_SUBTEXT "${PRODUCT} est publié sous la licence MIT."
!define MUI_LICENSEPAGE_TEXT_TOP "Appuyez sur Page suivante pour lire la suite de la licence."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Cette licence vous permet d'utiliser, de copier et de modifier ${PRODUCT} librement. Cliquez sur Suivant pour continuer."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$DirectoryPageText"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowSpaceTexts
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PRODUCT} ${VERSION} a été installé pour votre compte.$\r$\n$\r$\n\
Cliquez sur Fermer pour quitter le programme d'installation."
!define MUI_FINISHPAGE_RUN "$INSTDIR\Velmora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_HEADER_SUBTEXT "Supprimer ${PRODUCT} de votre compte."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Ce programme va désinstaller ${PRODUCT} de votre compte ; vos réglages enregistrés sont gardés. \
Cliquez sur Désinstaller pour commencer."
; The stock "Désinstallation à partir de :" doesn't fit beside the folder.
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "Dossier :"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

; Whether two paths name the same file or folder: the same text but for
; letter case, or the same short path (a path may come with short names, as
; a program started by them sees its own). Takes A and B on the stack, leaves
; 1 or 0 there.
!macro DEFINE_SAME_PATH PREFIX
Function ${PREFIX}SamePath
    Exch $R9
    Exch
    Exch $R8
    Push $R7
    StrCpy $R7 0
    ${If} $R8 == ""
    ${OrIf} $R9 == ""
        ; A path not given names nothing.
    ${ElseIf} $R8 == $R9
        StrCpy $R7 1
    ${Else}
        GetFullPathName /SHORT $R8 "$R8"
        GetFullPathName /SHORT $R9 "$R9"
        ${If} $R8 != ""
        ${AndIf} $R8 == $R9
            StrCpy $R7 1
        ${EndIf}
    ${EndIf}
    StrCpy $R9 $R7
    Pop $R7
    Pop $R8
    Exch $R9
FunctionEnd
!macroend
!insertmacro DEFINE_SAME_PATH ""
!insertmacro DEFINE_SAME_PATH "un."

; Takes the lock that keeps a second installer or uninstaller from working
; beside this one, or says that one is at work and ends with EXIT_BUSY,
; having changed nothing. The lock is the mutex's handle, held until the
; process ends.
!macro DEFINE_TAKE_SETUP_LOCK PREFIX
Function ${PREFIX}TakeSetupLock
    ReadEnvStr $0 "${SETUP_LOCK_HELD}"
    ${If} $0 == 1
        Return
    ${EndIf}
    System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${SETUP_MUTEX}") p .r0 ?e'
    Pop $1
    ; 183: ERROR_ALREADY_EXISTS, another installer or uninstaller made it.
    ${If} $1 == 183
        MessageBox MB_OK|MB_ICONEXCLAMATION "Une installation ou une désinstallation de ${PRODUCT} est déjà en cours.$\r$\n\
Attendez qu'elle se termine, puis recommencez." /SD IDOK
        SetErrorLevel ${EXIT_BUSY}
        !if "${PREFIX}" == "un."
            Call un.DeleteOwnFileAfterExit
        !endif
        Quit
    ${EndIf}
FunctionEnd
!macroend
!insertmacro DEFINE_TAKE_SETUP_LOCK ""
!insertmacro DEFINE_TAKE_SETUP_LOCK "un."

; Whether the start-up entry starts the program on the stack: the entry
; holds the path between double quotes as the program wrote it, which may be
; the same file under another spelling. Leaves 1 or 0 on the stack.
!macro DEFINE_RUN_VALUE_STARTS PREFIX
Function ${PREFIX}RunValueStarts
    Exch $R0
    Push $R1
    Push $R2
    ReadRegStr $R1 HKCU "${RUN_KEY}" "${PRODUCT}"
    StrCpy $R2 $R1 1
    ${If} $R2 == '"'
        StrCpy $R1 $R1 "" 1
        StrCpy $R2 $R1 1 -1
        ${If} $R2 == '"'
            StrCpy $R1 $R1 -1
        ${EndIf}
    ${EndIf}
    Push $R1
    Push $R0
    Call ${PREFIX}SamePath
    Pop $R0
    Pop $R2
    Pop $R1
    Exch $R0
FunctionEnd
!macroend
!insertmacro DEFINE_RUN_VALUE_STARTS ""
!insertmacro DEFINE_RUN_VALUE_STARTS "un."

; Velmora's application windows are of one class whichever copy made them:
; the process behind each says which program file it runs. $R0 is the first
; one run from $ProgramToClose, or 0.
!macro DEFINE_FIND_VELMORA_WINDOW PREFIX
Function ${PREFIX}FindVelmoraWindow
    StrCpy $R0 0
    ${Do}
        FindWindow $R0 "${VELMORA_WINDOW_CLASS}" "" 0 $R0
        ${If} $R0 == 0
            Return
        ${EndIf}
        StrCpy $R3 0
        System::Call 'user32::GetWindowThreadProcessId(p R0, *i .R3)'
        ; 0x1000: PROCESS_QUERY_LIMITED_INFORMATION, the least that names the program file.
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i R3) p .R4'
        ${If} $R4 != 0
            StrCpy $R5 ""
            System::Call 'kernel32::QueryFullProcessImageNameW(p R4, i 0, w .R5, *i ${NSIS_MAX_STRLEN}) i .R6'
            System::Call 'kernel32::CloseHandle(p R4)'
            Push $R5
            Push $ProgramToClose
            Call ${PREFIX}SamePath
            Pop $R5
            ${If} $R5 == 1
                Return
            ${EndIf}
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro DEFINE_FIND_VELMORA_WINDOW ""
!insertmacro DEFINE_FIND_VELMORA_WINDOW "un."

; Ends the Velmora run from $ProgramToClose with the close its taskbar
; button sends, so that its program file can be replaced or removed; another
; copy (a portable one) goes on. The user is told first; a Velmora that stays
; (a box of its own waiting for an answer) is left to the user, and the
; installation stops before anything is changed.
!macro DEFINE_CLOSE_VELMORA PREFIX
Function ${PREFIX}CloseVelmora
    Call ${PREFIX}FindVelmoraWindow
    ${If} $R0 == 0
        Return
    ${EndIf}
    MessageBox MB_OKCANCEL|MB_ICONINFORMATION "${PRODUCT} est ouvert : il va être fermé pour continuer." /SD IDOK IDOK close
    DetailPrint "${PRODUCT} est resté ouvert : rien n'a été changé."
    Abort
close:
    StrCpy $ClosedVelmora 1
    StrCpy $R1 0   ; the last window sent a close
    StrCpy $R2 0   ; quarter seconds waited
    ${Do}
        Call ${PREFIX}FindVelmoraWindow
        ${If} $R0 == 0
            Return
        ${EndIf}
        ${If} $R0 != $R1
            SendMessage $R0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
            StrCpy $R1 $R0
            StrCpy $R2 0
        ${EndIf}
        Sleep 250
        IntOp $R2 $R2 + 1
        ${If} $R2 >= 40
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} ne s'est pas fermé. Fermez-le, puis cliquez sur Recommencer." /SD IDCANCEL IDRETRY again
            DetailPrint "${PRODUCT} est resté ouvert : rien n'a été changé."
            Abort
again:
            StrCpy $R1 0
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_VELMORA ""
!insertmacro DEFINE_CLOSE_VELMORA "un."

Function .onInit
    Call TakeSetupLock
    ; InstallDirRegKey made the earlier copy's folder the default; it is
    ; an earlier copy only while its program is there.
    ReadRegStr $EarlierFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${IfNot} ${FileExists} "$EarlierFolder\Velmora.exe"
        StrCpy $EarlierFolder ""
    ${EndIf}
    ${If} $EarlierFolder == ""
        StrCpy $DirectoryPageText "${PRODUCT} va être installé dans le dossier suivant. Pour l'installer ailleurs, \
cliquez sur Parcourir et choisissez un autre dossier. $(^ClickInstall)"
    ${Else}
        StrCpy $DirectoryPageText "${PRODUCT} est déjà installé dans le dossier suivant. Si vous en choisissez un autre, \
la copie de ce dossier sera désinstallée ; vos réglages sont gardés. $(^ClickInstall)"
    ${EndIf}
FunctionEnd

; $0, a size in kilobytes, as the directory page shows it: "1,6 Mo", rounded
; to a tenth as the stub's own "1.6 Mo" is. 64-bit, for today's disks.
Function FormatKilobytes
    Push $1
    Push $2
    Push $3
    StrCpy $1 20
    StrCpy $2 "Go"
    System::Int64Op $0 < 1048576
    Pop $3
    ${If} $3 == 1
        StrCpy $1 10
        StrCpy $2 "Mo"
    ${EndIf}
    System::Int64Op $0 < 1024
    Pop $3
    ${If} $3 == 1
        StrCpy $1 0
        StrCpy $2 "Ko"
    ${EndIf}
    System::Int64Op 1 << $1
    Pop $3
    System::Int64Op $3 / 20
    Pop $3
    System::Int64Op $0 + $3
    Pop $0
    System::Int64Op $0 * 10
    Pop $3
    System::Int64Op $3 >> $1
    Pop $3
    System::Int64Op $3 % 10
    Pop $3
    System::Int64Op $0 >> $1
    Pop $0
    StrCpy $0 "$0,$3 $2"
    Pop $3
    Pop $2
    Pop $1
FunctionEnd

; $0, the kilobytes free on the drive that $INSTDIR is on, through the
; nearest folder of it that exists; "" when there is none (no such drive).
Function FreeKilobytes
    Push $1
    StrCpy $1 $INSTDIR
    ${DoUntil} ${FileExists} "$1\*.*"
        ${GetParent} "$1" $1
        ${If} $1 == ""
            StrCpy $0 ""
            Pop $1
            Return
        ${EndIf}
    ${Loop}
    System::Call 'kernel32::GetDiskFreeSpaceExW(w "$1\", *l .r0, p 0, p 0) i .r1'
    ${If} $1 == 0
        StrCpy $0 ""
    ${Else}
        System::Int64Op $0 / 1024
        Pop $0
    ${EndIf}
    Pop $1
FunctionEnd

; The directory page's space needed and space free, with a decimal comma.
Function ShowSpaceTexts
    Push $0
    System::Call 'user32::IsWindow(p $mui.DirectoryPage) i .r0'
    ${If} $0 != 0
        SectionGetSize 0 $0
        Call FormatKilobytes
        SendMessage $mui.DirectoryPage.SpaceRequired ${WM_SETTEXT} 0 "STR:Espace requis : $0"
        Call FreeKilobytes
        ${If} $0 != ""
            Call FormatKilobytes
            StrCpy $0 "Espace disponible : $0"
        ${EndIf}
        SendMessage $mui.DirectoryPage.SpaceAvailable ${WM_SETTEXT} 0 "STR:$0"
    ${EndIf}
    Pop $0
FunctionEnd

; At each change of the folder typed or chosen.
Function .onVerifyInstDir
    Call ShowSpaceTexts
FunctionEnd

; A program that has just ended keeps its file for a moment: tries for up to
; five seconds. $0 is 1 once done.
Function ReplaceProgram
    StrCpy $R2 0
    ${Do}
        ; One move that replaces: the old program stays whole until the new one takes its place.
        System::Call 'kernel32::MoveFileExW(w "$INSTDIR\Velmora.exe.new", w "$INSTDIR\Velmora.exe", i 1) i .r0'
        ${If} $0 != 0
            StrCpy $0 1
            Return
        ${EndIf}
        Sleep 250
        IntOp $R2 $R2 + 1
    ${LoopUntil} $R2 >= 20
    StrCpy $0 0
FunctionEnd

; Stops the installation, which has changed nothing, as the earlier copy stays.
Function EarlierCopyStays
    MessageBox MB_OK|MB_ICONSTOP "La copie de ${PRODUCT} installée dans $EarlierFolder n'a pas pu être désinstallée.$\r$\n\
Rien n'a été changé. Installez ${PRODUCT} dans ce dossier-là, ou désinstallez d'abord cette copie." /SD IDOK
    DetailPrint "Rien n'a été changé."
    Abort
FunctionEnd

; One copy: an earlier copy in another folder than the one chosen is
; uninstalled first, by its own uninstaller, which keeps the settings; the
; start-up entry that started it is noted in $MoveRunValue, to start the new
; one. Stops the installation, with nothing changed, when that copy stays.
Function UninstallEarlierCopy
    StrCpy $MoveRunValue 0
    Push $EarlierFolder
    Push $INSTDIR
    Call SamePath
    Pop $0
    ${If} $EarlierFolder == ""
    ${OrIf} $0 == 1
        Return
    ${EndIf}
    ; Without its uninstaller that copy would stay: said before its program is closed.
    ${IfNot} ${FileExists} "$EarlierFolder\${UNINSTALLER}"
        Call EarlierCopyStays
    ${EndIf}
    StrCpy $ProgramToClose "$EarlierFolder\Velmora.exe"
    Call CloseVelmora
    Push "$EarlierFolder\Velmora.exe"
    Call RunValueStarts
    Pop $MoveRunValue
    DetailPrint "Désinstallation de la copie de ${PRODUCT} dans $EarlierFolder"
    ; The lock this installer holds is lent to the uninstaller it waits for.
    System::Call 'kernel32::SetEnvironmentVariableW(w "${SETUP_LOCK_HELD}", w "1")'
    ClearErrors
    ; _?= runs the uninstaller in place, so that ExecWait waits for its end:
    ; this is how the uninstallers already installed, which know nothing of
    ; a quiet uninstall that waits, can be waited for.
    ExecWait '"$EarlierFolder\${UNINSTALLER}" /S _?=$EarlierFolder' $0
    ${If} ${Errors}
        StrCpy $0 -1
    ${EndIf}
    System::Call 'kernel32::SetEnvironmentVariableW(w "${SETUP_LOCK_HELD}", p 0)'
    ${If} $0 != 0
        Call EarlierCopyStays
    ${EndIf}
    ; Run in place, an uninstaller can't delete its own file.
    Delete "$EarlierFolder\${UNINSTALLER}"
    RMDir "$EarlierFolder"
FunctionEnd

Section
    StrCpy $ProgramToClose "$INSTDIR\Velmora.exe"
    Call CloseVelmora
    Call UninstallEarlierCopy
    SetOutPath "$INSTDIR"
    ; The new program is written whole beside the old one, then moved over it.
    File "/oname=Velmora.exe.new" "${STAGE}\Velmora.exe"
    Call ReplaceProgram
    ${If} $0 != 1
        Delete "$INSTDIR\Velmora.exe.new"
        MessageBox MB_OK|MB_ICONSTOP "Impossible de remplacer $INSTDIR\Velmora.exe : il est peut-être encore ouvert." /SD IDOK
        DetailPrint "L'ancien programme reste en place."
        Abort
    ${EndIf}
    File "${STAGE}\LISEZMOI.txt"
    File "${STAGE}\LICENCE.txt"
    SetOutPath "$INSTDIR\Licences"
    File "${STAGE}\Licences\*.txt"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Velmora.exe" "" "$INSTDIR\Velmora.exe" 0 SW_SHOWNORMAL "" \
        "Change le fond d'écran tout seul"

    ; The program writes the start-up entry as its own quoted path.
    ${If} $MoveRunValue == 1
        WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\Velmora.exe"'
    ${EndIf}

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmora.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${MAKER_URL}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "${MAKER_URL}"
    ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallDate" "$2$1$0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    ; In place (_?=), the uninstaller returns once the uninstall is done, with its outcome.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

    ; The Velmora this installation closed comes back, as the new program:
    ; by hand, the finish page's box starts it. It decides itself whether it
    ; comes up in its window or in the notification area only.
    ${If} $ClosedVelmora == 1
    ${AndIf} ${Silent}
        Exec '"$INSTDIR\Velmora.exe"'
    ${EndIf}
SectionEnd

; Started without _?=, as the entry's UninstallString starts it, NSIS's stub
; copies the uninstaller into a folder of its own in %TEMP% (~nsu*.tmp),
; starts that copy with _?= and returns at once. Started with _?=, as the
; entry's QuietUninstallString starts it, the uninstaller does the work in
; place, and whoever waits on it sees the uninstall's end and outcome.
Function un.onInit
    StrCpy $CleanerStarted 0
    StrCpy $Uninstalled 0
    Call un.TakeSetupLock
FunctionEnd

; Whether this program is the copy NSIS's stub made: a folder ~nsu*.tmp
; right in %TEMP%. Leaves 1 or 0 on the stack.
Function un.IsStubCopy
    Push $R0
    Push $R1
    StrCpy $R1 0
    ${GetParent} "$EXEDIR" $R0
    Push $R0
    Push $TEMP
    Call un.SamePath
    Pop $R0
    ${GetFileName} "$EXEDIR" $R1
    StrCpy $R1 $R1 4
    ${If} $R0 == 1
    ${AndIf} $R1 == "~nsu"
        StrCpy $R1 1
    ${Else}
        StrCpy $R1 0
    ${EndIf}
    Pop $R0
    Exch $R1
FunctionEnd

; A running program's file can't be deleted, and NSIS keeps its own open,
; so what this uninstaller leaves of itself goes once it has ended: the
; stub's copy in %TEMP% whatever the outcome, the uninstaller run in place
; once the copy is uninstalled. The system's command interpreter, hidden,
; deletes the file as soon as it can (it tries for a minute), then removes
; its folder if that is empty, then its own script. The paths reach it
; through its environment, never its command line, so that no character of
; theirs is read as a command. Called last, once.
Function un.DeleteOwnFileAfterExit
    ${If} $CleanerStarted == 1
        Return
    ${EndIf}
    StrCpy $CleanerStarted 1
    Push $0
    Push $1
    Push $2
    Push $3
    Push $4
    Call un.IsStubCopy
    Pop $0
    ${If} $0 == 1
        StrCpy $1 "$EXEDIR"
    ${Else}
        Push $EXEPATH
        Push "$INSTDIR\${UNINSTALLER}"
        Call un.SamePath
        Pop $0
        ${If} $0 != 1
        ${OrIf} $Uninstalled != 1
            Goto done
        ${EndIf}
        StrCpy $1 "$INSTDIR"
    ${EndIf}
    ; GetTempFileName's name (nsXXXX.tmp) stays taken until the script,
    ; beside it, has gone.
    GetTempFileName $2
    ClearErrors
    FileOpen $0 "$2.cmd" w
    ${If} ${Errors}
        Delete "$2"
        Goto done
    ${EndIf}
    FileWrite $0 "@echo off$\r$\n"
    FileWrite $0 "rem Removes what the uninstaller of ${PRODUCT} left of itself, once it has ended.$\r$\n"
    FileWrite $0 "set tries=0$\r$\n"
    FileWrite $0 ":again$\r$\n"
    FileWrite $0 'if not exist "%VELMORA_LEFT_FILE%" goto gone$\r$\n'
    FileWrite $0 'del /f /q "%VELMORA_LEFT_FILE%" >nul 2>&1$\r$\n'
    FileWrite $0 'if not exist "%VELMORA_LEFT_FILE%" goto gone$\r$\n'
    FileWrite $0 "set /a tries+=1$\r$\n"
    FileWrite $0 "if %tries% geq 60 goto gone$\r$\n"
    FileWrite $0 "ping -n 2 127.0.0.1 >nul$\r$\n"
    FileWrite $0 "goto again$\r$\n"
    FileWrite $0 ":gone$\r$\n"
    FileWrite $0 'rd "%VELMORA_LEFT_FOLDER%" >nul 2>&1$\r$\n'
    FileWrite $0 'del /f /q "%VELMORA_LEFT_SCRIPT%" >nul 2>&1$\r$\n'
    FileWrite $0 'del /f /q "%VELMORA_LEFT_SCRIPT%.cmd" >nul 2>&1$\r$\n'
    FileClose $0
    System::Call 'kernel32::SetEnvironmentVariableW(w "VELMORA_LEFT_FILE", w "$EXEPATH")'
    System::Call 'kernel32::SetEnvironmentVariableW(w "VELMORA_LEFT_FOLDER", w "$1")'
    System::Call 'kernel32::SetEnvironmentVariableW(w "VELMORA_LEFT_SCRIPT", w "$2")'
    ; STARTUPINFOW (68 bytes) and PROCESS_INFORMATION (16 bytes).
    System::Call '*(i 68, &i64) p .r1'
    System::Call '*(&i16) p .r0'
    ; 0x08000000: CREATE_NO_WINDOW. Its current folder is %TEMP%, so that
    ; it holds none of the folders it removes.
    StrCpy $3 '"$SYSDIR\cmd.exe" /d /c "%VELMORA_LEFT_SCRIPT%.cmd"'
    System::Call 'kernel32::CreateProcessW(w "$SYSDIR\cmd.exe", w r3, p 0, p 0, i 0, i 0x08000000, p 0, w "$TEMP", p r1, p r0) i .r3'
    ${If} $3 != 0
        System::Call '*$0(p .r3, p .r4)'
        System::Call 'kernel32::CloseHandle(p r3)'
        System::Call 'kernel32::CloseHandle(p r4)'
    ${Else}
        Delete "$2.cmd"
        Delete "$2"
    ${EndIf}
    System::Free $0
    System::Free $1
done:
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; The uninstaller's window has closed: the end of an uninstall by hand,
; done or not.
Function un.onGUIEnd
    Call un.DeleteOwnFileAfterExit
FunctionEnd

Function un.onUninstSuccess
    ${If} ${Silent}
        Call un.DeleteOwnFileAfterExit
    ${EndIf}
FunctionEnd

Function un.onUninstFailed
    ${If} ${Silent}
        Call un.DeleteOwnFileAfterExit
    ${EndIf}
FunctionEnd

; The uninstaller in $INSTDIR is this program when run in place: it goes
; once this program has ended (un.DeleteOwnFileAfterExit). When this is the
; stub's copy, the stub that started it ends at once: tries for up to five
; seconds.
Function un.RemoveUninstaller
    Push $EXEPATH
    Push "$INSTDIR\${UNINSTALLER}"
    Call un.SamePath
    Pop $0
    ${If} $0 == 1
        Return
    ${EndIf}
    StrCpy $R2 0
    ${Do}
        ClearErrors
        Delete "$INSTDIR\${UNINSTALLER}"
        ${IfNot} ${Errors}
            Return
        ${EndIf}
        Sleep 250
        IntOp $R2 $R2 + 1
    ${LoopUntil} $R2 >= 20
FunctionEnd

Section "Uninstall"
    StrCpy $ProgramToClose "$INSTDIR\Velmora.exe"
    Call un.CloseVelmora
    ; Asked while the program file is still there to compare with.
    Push "$INSTDIR\Velmora.exe"
    Call un.RunValueStarts
    Pop $4

    StrCpy $R2 0
    ${Do}
        ClearErrors
        Delete "$INSTDIR\Velmora.exe"
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        Sleep 250
        IntOp $R2 $R2 + 1
        ${If} $R2 >= 20
            MessageBox MB_OK|MB_ICONSTOP "Impossible de supprimer $INSTDIR\Velmora.exe : il est peut-être encore ouvert." /SD IDOK
            DetailPrint "Rien n'a été désinstallé."
            Abort
        ${EndIf}
    ${Loop}

    ${If} $4 == 1
        DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
    ${EndIf}
    Delete "$INSTDIR\Velmora.exe.new"
    Delete "$INSTDIR\LISEZMOI.txt"
    Delete "$INSTDIR\LICENCE.txt"
    Delete "$INSTDIR\Licences\libjpeg-turbo.txt"
    Delete "$INSTDIR\Licences\libjpeg-turbo-IJG.txt"
    Delete "$INSTDIR\Licences\libjpeg-turbo-SIMD.txt"
    Delete "$INSTDIR\Licences\mingw-w64.txt"
    Delete "$INSTDIR\Licences\winpthreads.txt"
    RMDir "$INSTDIR\Licences"
    Call un.RemoveUninstaller
    ; Only if empty: the folder may be one the user chose, with files of theirs.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    StrCpy $Uninstalled 1
SectionEnd
