; Velmora's installer: one user, no administrator rights, in French.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.2.3 -DSTAGE=DIR -DLICENCE_PAGE=FILE -DICON=FILE -DSIGN=sign.sh
;            (-DUNINSTALLER_PASS=UNINSTALLER | -DUNINSTALLER_FROM_PASS=UNINSTALLER) -DOUTFILE=FILE velmora.nsi
;
; packaging/make-dist.sh runs it twice: the first pass makes the uninstaller,
; the second the installer.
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
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The window that carries Velmora's taskbar button, and takes the taskbar's Close.
!define VELMORA_WINDOW_CLASS "VelmoraApplication"
!define UNINSTALLER "Desinstaller.exe"
; Who makes it, as the About box names it.
!define MAKER "Quillon"
!define MAKER_URL "https://velmora.example/"
!define COPYRIGHT_YEAR 2026

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

; The uninstaller is made in a first pass of this script (UNINSTALLER_PASS),
; which differs only by its version resource: that pass's uninstaller,
; signed, is the one the second pass, the installer, writes out. NSIS gives
; an uninstaller the version resource of the installer it is made with.
!ifdef UNINSTALLER_PASS
    !define FILE_DESCRIPTION "Désinstallation de ${PRODUCT}"
    !define ORIGINAL_FILENAME "${UNINSTALLER}"
    !uninstfinalize 'cp "%1" "${UNINSTALLER_PASS}.unsigned" && bash "${SIGN}" "%1" && cp "%1" "${UNINSTALLER_PASS}"'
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
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Velmora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

; Ends every running Velmora with the close its taskbar button sends, so that
; its program file can be replaced or removed. The user is told first; a
; Velmora that stays (a box of its own waiting for an answer) is left to the
; user, and the installation stops before anything is changed.
!macro DEFINE_CLOSE_VELMORA PREFIX
Function ${PREFIX}CloseVelmora
    FindWindow $R0 "${VELMORA_WINDOW_CLASS}"
    ${If} $R0 == 0
        Return
    ${EndIf}
    MessageBox MB_OKCANCEL|MB_ICONINFORMATION "${PRODUCT} est ouvert : il va être fermé pour continuer." /SD IDOK IDOK close
    DetailPrint "${PRODUCT} est resté ouvert : rien n'a été changé."
    Abort
close:
    StrCpy $R1 0   ; the last window sent a close
    StrCpy $R2 0   ; quarter seconds waited
    ${Do}
        FindWindow $R0 "${VELMORA_WINDOW_CLASS}"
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

Section
    Call CloseVelmora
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

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmora.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" ""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Whether the start-up entry starts the program in $INSTDIR: the entry holds
; the path between double quotes as the program wrote it, which may be the
; same file under another spelling (short names, letter case). $0 is 1 if so.
Function un.RunValueIsOurs
    StrCpy $0 0
    ReadRegStr $1 HKCU "${RUN_KEY}" "${PRODUCT}"
    ${If} $1 == ""
        Return
    ${EndIf}
    StrCpy $2 $1 1
    ${If} $2 == '"'
        StrCpy $1 $1 "" 1
        StrCpy $2 $1 1 -1
        ${If} $2 == '"'
            StrCpy $1 $1 -1
        ${EndIf}
    ${EndIf}
    ${If} $1 == "$INSTDIR\Velmora.exe"
        StrCpy $0 1
        Return
    ${EndIf}
    GetFullPathName /SHORT $2 "$1"
    GetFullPathName /SHORT $3 "$INSTDIR\Velmora.exe"
    ${If} $2 != ""
    ${AndIf} $2 == $3
        StrCpy $0 1
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Call un.CloseVelmora
    ; Asked while the program file is still there to compare with.
    Call un.RunValueIsOurs
    StrCpy $4 $0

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
    Delete "$INSTDIR\${UNINSTALLER}"
    ; Only if empty: the folder may be one the user chose, with files of theirs.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
