<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Canvas</name>
    <message>
        <source>Creation</source>
        <translation>Kreation</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>The picture could not be put on the clipboard; another program may be holding it. Try again in a moment, or save the creation with Save JPG and attach that file to your message.</source>
        <translation>Das Bild konnte nicht in die Zwischenablage gelegt werden; vielleicht hält ein anderes Programm sie gerade fest. Versuchen Sie es gleich noch einmal, oder speichern Sie die Kreation mit „JPG sichern“ und hängen Sie diese Datei an Ihre Nachricht an.</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1 in %2.</source>
        <translation>Das Bild konnte nicht als %1 in %2 gespeichert werden.</translation>
    </message>
    <message>
        <source>Lumenfold Copy to Clipboard</source>
        <translation>Lumenfold – In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Your Lumenfold creation is now on the clipboard. Start a new message in your e-mail program and paste the picture into it (Ctrl+V, or the Paste command of your e-mail program).

Some e-mail programs do not take pasted pictures. Then press Save JPG to save the creation as a JPEG file, and attach that file to your message instead. That way you can also send several creations in one message. The JPEG quality on the Options screen decides how large the saved file is.</source>
        <translation>Ihre Lumenfold-Kreation liegt jetzt in der Zwischenablage. Beginnen Sie in Ihrem E-Mail-Programm eine neue Nachricht und fügen Sie das Bild dort ein (Strg+V oder der Befehl „Einfügen“ Ihres E-Mail-Programms).

Manche E-Mail-Programme nehmen keine eingefügten Bilder an. Klicken Sie dann auf „JPG sichern“, um die Kreation als JPEG-Datei zu speichern, und hängen Sie stattdessen diese Datei an Ihre Nachricht an. So können Sie auch mehrere Kreationen in einer Nachricht verschicken. Die JPEG-Qualität auf der Seite „Optionen“ bestimmt, wie groß die gespeicherte Datei wird.</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>The picture could not be saved in %1.</source>
        <translation>Das Bild konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>It could not be drawn.</source>
        <translation>Es konnte nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>Save Hi-Res JPG</source>
        <translation>HD-JPG sichern</translation>
    </message>
    <message>
        <source>Save JPG</source>
        <translation>JPG sichern</translation>
    </message>
    <message>
        <source>JPG files</source>
        <translation>JPG-Dateien</translation>
    </message>
    <message>
        <source>Saved %1 in %2</source>
        <translation>%1 in %2 gespeichert</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>%1 is a link to another file, and no file of its own could be made in its place: %2</source>
        <translation>%1 ist eine Verknüpfung auf eine andere Datei, und an ihrer Stelle ließ sich keine eigene Datei anlegen: %2</translation>
    </message>
    <message>
        <source>No file was named</source>
        <translation>Es wurde keine Datei angegeben</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>It is larger than %1 bytes</source>
        <translation>Sie ist größer als %1 Byte</translation>
    </message>
    <message>
        <source>no folder was named</source>
        <translation>es wurde kein Ordner angegeben</translation>
    </message>
    <message>
        <source>The folder %1 could not be made: %2.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>%1 is there, but it is not a folder.</source>
        <translation>%1 ist vorhanden, aber kein Ordner.</translation>
    </message>
    <message>
        <source>No folder was named</source>
        <translation>Es wurde kein Ordner angegeben</translation>
    </message>
    <message>
        <source>The picture could not be encoded (%1)</source>
        <translation>Das Bild konnte nicht codiert werden (%1)</translation>
    </message>
    <message>
        <source>The picture has more scans than Lumenfold reads</source>
        <translation>Das Bild hat mehr Durchgänge, als Lumenfold liest</translation>
    </message>
    <message>
        <source>It could not be read</source>
        <translation>Sie konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The picture has more pixels than Lumenfold reads</source>
        <translation>Das Bild hat mehr Pixel, als Lumenfold liest</translation>
    </message>
    <message>
        <source>There is no picture to save</source>
        <translation>Es gibt kein Bild zum Speichern</translation>
    </message>
    <message>
        <source>There is no such image encoder</source>
        <translation>Diesen Bildcodierer gibt es nicht</translation>
    </message>
    <message>
        <source>The picture was not drawn whole</source>
        <translation>Das Bild wurde nicht vollständig gezeichnet</translation>
    </message>
    <message>
        <source>The picture could not be encoded</source>
        <translation>Das Bild konnte nicht codiert werden</translation>
    </message>
</context>
<context>
    <name>Frames</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Please wait while we create our rapid response frame index for this group.</source>
        <translation>Bitte warten, das Schnellverzeichnis dieser Rahmengruppe wird angelegt.</translation>
    </message>
    <message>
        <source>The frame group %1 is not a plain folder name</source>
        <translation>Die Rahmengruppe %1 ist kein einfacher Ordnername</translation>
    </message>
    <message>
        <source>The frame %1 is not in the pack of %2, or does not decode</source>
        <translation>Der Rahmen %1 fehlt im Paket von %2 oder lässt sich nicht decodieren</translation>
    </message>
    <message>
        <source>No frame of the list is chosen</source>
        <translation>Kein Rahmen der Liste ist ausgewählt</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Lumenfold Help</source>
        <translation>Lumenfold-Hilfe</translation>
    </message>
    <message>
        <source>Lumenfold found no web browser to show this page. You can open it in your browser yourself:</source>
        <translation>Lumenfold hat keinen Webbrowser gefunden, der diese Seite anzeigen kann. Sie können sie selbst in Ihrem Browser öffnen:</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>There is not enough memory to draw the picture</source>
        <translation>Für das Zeichnen des Bildes reicht der Speicher nicht aus</translation>
    </message>
</context>
<context>
    <name>Photo</name>
    <message>
        <source>Select Default Directory for your Digital Photos</source>
        <translation>Standardordner für Ihre Digitalfotos wählen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>no file was named</source>
        <translation>es wurde keine Datei angegeben</translation>
    </message>
    <message>
        <source>its path is %1 bytes long, and Lumenfold can keep a photo&apos;s path of at most %2 bytes</source>
        <translation>ihr Pfad ist %1 Byte lang, und Lumenfold kann sich den Pfad eines Fotos nur bis zu %2 Byte merken</translation>
    </message>
    <message>
        <source>its decoding did not run</source>
        <translation>sie wurde nicht decodiert</translation>
    </message>
    <message>
        <source>The file %1 could not be opened: %2.</source>
        <translation>Die Datei %1 konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>its HEIF data does not decode (%1)</source>
        <translation>ihre HEIF-Daten lassen sich nicht decodieren (%1)</translation>
    </message>
    <message>
        <source>its %1 x %2 pixels are more than Lumenfold can hold</source>
        <translation>ihre %1 x %2 Pixel sind mehr, als Lumenfold fassen kann</translation>
    </message>
    <message>
        <source>the HEIF library is not installed</source>
        <translation>die HEIF-Bibliothek ist nicht installiert</translation>
    </message>
    <message>
        <source>the HEIF library failed</source>
        <translation>die HEIF-Bibliothek hat versagt</translation>
    </message>
    <message>
        <source>its HEIF image has no size</source>
        <translation>ihr HEIF-Bild hat keine Größe</translation>
    </message>
    <message>
        <source>its HEIF image decodes to no pixels</source>
        <translation>ihr HEIF-Bild ergibt beim Decodieren keine Pixel</translation>
    </message>
    <message>
        <source>there is not enough memory to decode it</source>
        <translation>zum Decodieren reicht der Speicher nicht aus</translation>
    </message>
    <message>
        <source>it is not a JPEG Lumenfold can decode</source>
        <translation>sie ist kein JPEG, das Lumenfold decodieren kann</translation>
    </message>
    <message>
        <source>it is stored in more than %1 scans, more than any camera writes</source>
        <translation>sie ist in mehr als %1 Durchgängen gespeichert, mehr als jede Kamera schreibt</translation>
    </message>
    <message>
        <source>its JPEG data does not decode (%1)</source>
        <translation>ihre JPEG-Daten lassen sich nicht decodieren (%1)</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 Pixel</translation>
    </message>
    <message>
        <source>its picture has no size</source>
        <translation>ihr Bild hat keine Größe</translation>
    </message>
    <message>
        <source>its %1 are more than Lumenfold can hold</source>
        <translation>ihre %1 sind mehr, als Lumenfold fassen kann</translation>
    </message>
    <message>
        <source>its picture of %1 is a shape no photo has</source>
        <translation>ihr Bild mit %1 hat eine Form, die kein Foto hat</translation>
    </message>
    <message>
        <source>decoding it would take more memory than Lumenfold allows a photo (1 GiB)</source>
        <translation>das Decodieren bräuchte mehr Speicher, als Lumenfold einem Foto zugesteht (1 GiB)</translation>
    </message>
    <message>
        <source>it is not a photo Lumenfold can read</source>
        <translation>sie ist kein Foto, das Lumenfold lesen kann</translation>
    </message>
    <message>
        <source>there is not enough memory to reduce it</source>
        <translation>zum Verkleinern reicht der Speicher nicht aus</translation>
    </message>
    <message>
        <source>it is stored in more than 500 scans, more than any camera writes</source>
        <translation>sie ist in mehr als 500 Durchgängen gespeichert, mehr als jede Kamera schreibt</translation>
    </message>
    <message>
        <source>it is not there, or Lumenfold may not read it</source>
        <translation>sie ist nicht vorhanden, oder Lumenfold darf sie nicht lesen</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than any photo (512 MiB)</source>
        <translation>sie ist größer als jedes Foto (512 MiB)</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>sie konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>it is not a PNG file</source>
        <translation>sie ist keine PNG-Datei</translation>
    </message>
    <message>
        <source>its PNG chunks are cut short or damaged</source>
        <translation>ihre PNG-Blöcke sind abgeschnitten oder beschädigt</translation>
    </message>
    <message>
        <source>the PNG decoder did not start</source>
        <translation>der PNG-Decoder ist nicht angelaufen</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set is cut short</source>
        <translation>ihr HEVC-Sequenzparametersatz ist abgeschnitten</translation>
    </message>
    <message>
        <source>its HEVC data holds no sequence parameter set</source>
        <translation>ihre HEVC-Daten enthalten keinen Sequenzparametersatz</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states more than 7 sub-layers</source>
        <translation>ihr HEVC-Sequenzparametersatz nennt mehr als 7 Unterebenen</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no parameter set number</source>
        <translation>ihr HEVC-Sequenzparametersatz nennt keine gültige Parametersatznummer</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no chroma format</source>
        <translation>ihr HEVC-Sequenzparametersatz nennt kein gültiges Farbformat</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no picture size</source>
        <translation>ihr HEVC-Sequenzparametersatz nennt keine gültige Bildgröße</translation>
    </message>
    <message>
        <source>its HEIF boxes do not fit in the file</source>
        <translation>ihre HEIF-Boxen passen nicht in die Datei</translation>
    </message>
    <message>
        <source>its HEVC configuration is cut short</source>
        <translation>ihre HEVC-Konfiguration ist abgeschnitten</translation>
    </message>
    <message>
        <source>its coded picture of %1 x %2 pixels is more than Lumenfold can hold</source>
        <translation>ihr codiertes Bild von %1 x %2 Pixeln ist mehr, als Lumenfold fassen kann</translation>
    </message>
    <message>
        <source>it has changed or gone since it was opened</source>
        <translation>sie hat sich geändert oder ist fort, seit sie geöffnet wurde</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>%1 x %2 in</source>
        <translation>%1 x %2 Zoll</translation>
    </message>
    <message>
        <source>Lumenfold Print</source>
        <translation>Lumenfold – Drucken</translation>
    </message>
    <message>
        <source>The printable area of this paper cannot hold the %1 print at its true size.

Print it at %2? Its proportions are kept.</source>
        <translation>Der bedruckbare Bereich dieses Papiers fasst den Abzug im Format %1 nicht in Originalgröße.

Stattdessen so drucken: %2? Die Seitenverhältnisse bleiben erhalten.</translation>
    </message>
    <message>
        <source>Printed %1 on %2</source>
        <translation>Gedruckt auf %2: %1</translation>
    </message>
    <message>
        <source>%1 x %2 in (%3 x %4 cm)</source>
        <translation>%1 x %2 Zoll (%3 x %4 cm)</translation>
    </message>
    <message>
        <source>, reduced to %1% of the true size to fit the paper</source>
        <translation>, auf %1&#xa0;% der Originalgröße verkleinert, damit es auf das Papier passt</translation>
    </message>
    <message>
        <source>, true size</source>
        <translation>, Originalgröße</translation>
    </message>
    <message>
        <source>Lumenfold Print Preview</source>
        <translation>Lumenfold – Druckvorschau</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Saved a copy in My Projects; you are editing the copy, the original is kept as it was</source>
        <translation>Eine Kopie wurde unter „Meine Projekte“ gespeichert; Sie bearbeiten jetzt die Kopie, das Original bleibt, wie es war</translation>
    </message>
    <message>
        <source>The project %1 could not be opened.

%2

Lumenfold leaves the file as it is.</source>
        <translation>Das Projekt %1 konnte nicht geöffnet werden.

%2

Lumenfold lässt die Datei unverändert.</translation>
    </message>
    <message>
        <source>The photo %1 could not be opened: its path is %2 bytes long, and Lumenfold can keep a photo&apos;s path of at most %3 bytes. Move the photo into a folder with a shorter path.</source>
        <translation>Das Foto %1 konnte nicht geöffnet werden: Sein Pfad ist %2 Byte lang, und Lumenfold kann sich den Pfad eines Fotos nur bis zu %3 Byte merken. Verschieben Sie das Foto in einen Ordner mit kürzerem Pfad.</translation>
    </message>
    <message>
        <source>A creation kept from the last run could not be restored: %1. The file %2 has been removed.</source>
        <translation>Eine aus der letzten Sitzung aufbewahrte Kreation konnte nicht wiederhergestellt werden: %1. Die Datei %2 wurde entfernt.</translation>
    </message>
    <message>
        <source>Lumenfold ended without saving the creation that was open. Restore it as it was?

No discards it.</source>
        <translation>Lumenfold wurde beendet, ohne die geöffnete Kreation zu speichern. Soll sie so wiederhergestellt werden, wie sie war?

„Nein“ verwirft sie.</translation>
    </message>
</context>
<context>
    <name>Projects</name>
    <message>
        <source>Lumenfold Delete Project</source>
        <translation>Lumenfold – Projekt löschen</translation>
    </message>
    <message>
        <source>Click YES to delete the project. Click NO to keep the project.</source>
        <translation>Klicken Sie auf „Ja“, um das Projekt zu löschen. Klicken Sie auf „Nein“, um das Projekt zu behalten.</translation>
    </message>
    <message>
        <source>It is far larger than any project file</source>
        <translation>Sie ist weit größer als jede Projektdatei</translation>
    </message>
    <message>
        <source>It is not a project file Lumenfold saved</source>
        <translation>Es ist keine von Lumenfold gespeicherte Projektdatei</translation>
    </message>
    <message>
        <source>The project could not be saved in %1.</source>
        <translation>Das Projekt konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>A creation without a photo is not saved.</source>
        <translation>Eine Kreation ohne Foto wird nicht gespeichert.</translation>
    </message>
    <message>
        <source>The photo %1 could not be opened: %2. The project opens without it.</source>
        <translation>Das Foto %1 konnte nicht geöffnet werden: %2. Das Projekt wird ohne das Foto geöffnet.</translation>
    </message>
    <message>
        <source>The file %1 beside the project could not be read: %2. The project opens from its own file alone: its texts as that file stores them, and its photo as stored, without the turn its camera recorded.</source>
        <translation>Die Datei %1 neben dem Projekt konnte nicht gelesen werden: %2. Das Projekt wird allein aus seiner eigenen Datei geöffnet: seine Texte so, wie diese Datei sie speichert, und sein Foto so, wie es gespeichert ist, ohne die Drehung, die die Kamera aufgezeichnet hat.</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>it is %1 bytes long, not between the %2 and %3 of a recovery file</source>
        <translation>sie ist %1 Byte lang und nicht zwischen %2 und %3 Byte, wie eine Wiederherstellungsdatei</translation>
    </message>
    <message>
        <source>it is not a recovery file of this program</source>
        <translation>sie ist keine Wiederherstellungsdatei dieses Programms</translation>
    </message>
    <message>
        <source>its project number is negative</source>
        <translation>ihre Projektnummer ist negativ</translation>
    </message>
    <message>
        <source>the creation in it is damaged</source>
        <translation>die darin enthaltene Kreation ist beschädigt</translation>
    </message>
    <message>
        <source>the texts kept with it are damaged: %1</source>
        <translation>die mit ihr aufbewahrten Texte sind beschädigt: %1</translation>
    </message>
</context>
<context>
    <name>Wallpaper</name>
    <message>
        <source>The desktop shows the creation as its wallpaper (%1)</source>
        <translation>Die Arbeitsfläche zeigt die Kreation als Hintergrundbild (%1)</translation>
    </message>
    <message>
        <source>Set as Wallpaper</source>
        <translation>Als Hintergrundbild festlegen</translation>
    </message>
    <message>
        <source>The desktop did not take the new wallpaper.</source>
        <translation>Die Arbeitsfläche hat das neue Hintergrundbild nicht übernommen.</translation>
    </message>
    <message>
        <source>The wallpaper of this desktop cannot be set from here.</source>
        <translation>Das Hintergrundbild dieser Arbeitsfläche lässt sich von hier aus nicht festlegen.</translation>
    </message>
    <message>
        <source>The picture is saved as
%1

Choose it as the desktop picture in your desktop&apos;s settings.</source>
        <translation>Das Bild ist gespeichert als
%1

Wählen Sie es in den Einstellungen Ihrer Arbeitsfläche als Hintergrundbild aus.</translation>
    </message>
    <message>
        <source>The wallpaper picture could not be written, so the desktop was left as it was.

%1
%2</source>
        <translation>Das Hintergrundbild konnte nicht geschrieben werden, daher bleibt die Arbeitsfläche, wie sie war.

%1
%2</translation>
    </message>
    <message>
        <source>The desktop shows the creation as its wallpaper (%1) until you log out.

To keep it, put this in %2:

%3</source>
        <translation>Die Arbeitsfläche zeigt die Kreation bis zur Abmeldung als Hintergrundbild (%1).

Um es zu behalten, tragen Sie dies in %2 ein:

%3</translation>
    </message>
</context>
<context>
    <name>lumenfold::BackWindow</name>
    <message>
        <source>Lumenfold %1</source>
        <translation>Lumenfold %1</translation>
    </message>
    <message>
        <source>The Lumenfold %1</source>
        <translation>Lumenfold %1</translation>
    </message>
</context>
<context>
    <name>lumenfold::CreateScreen</name>
    <message>
        <source>Lumenfold Create</source>
        <translation>Lumenfold – Gestalten</translation>
    </message>
    <message>
        <source>The photo does not cover the frame&apos;s opening: press F to fill the frame</source>
        <translation>Das Foto deckt die Öffnung des Rahmens nicht ab: Mit F füllen Sie den Rahmen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Gestalten</translation>
    </message>
</context>
<context>
    <name>lumenfold::FrameBrowserScreen</name>
    <message>
        <source>Lumenfold Frame Browser</source>
        <translation>Lumenfold – Rahmenauswahl</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Rahmen %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Gruppe %1</translation>
    </message>
    <message>
        <source>Frame browser</source>
        <translation>Rahmenauswahl</translation>
    </message>
</context>
<context>
    <name>lumenfold::MainMenuScreen</name>
    <message>
        <source>Lumenfold Main</source>
        <translation>Lumenfold – Hauptmenü</translation>
    </message>
    <message>
        <source>Lumenfold main menu</source>
        <translation>Lumenfold-Hauptmenü</translation>
    </message>
    <message>
        <source>Reopen the last project</source>
        <translation>Letztes Projekt wieder öffnen</translation>
    </message>
</context>
<context>
    <name>lumenfold::OptionsScreen</name>
    <message>
        <source>Options Window</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
</context>
<context>
    <name>lumenfold::ProjectBrowserScreen</name>
    <message>
        <source>Lumenfold Project Browser</source>
        <translation>Lumenfold – Meine Projekte</translation>
    </message>
    <message>
        <source>Project %1</source>
        <translation>Projekt %1</translation>
    </message>
    <message>
        <source>Return opens it; the menu key asks whether to delete it</source>
        <translation>Die Eingabetaste öffnet es; die Menütaste fragt, ob es gelöscht werden soll</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Meine Projekte</translation>
    </message>
</context>
<context>
    <name>lumenfold::TextEditorPopup</name>
    <message>
        <source>Text Object</source>
        <translation>Textobjekt</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
</TS>
