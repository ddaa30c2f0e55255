<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Button</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Frame a Photo</source>
        <translation>Foto rahmen</translation>
    </message>
    <message>
        <source>Frame First</source>
        <translation>Erst den Rahmen</translation>
    </message>
    <message>
        <source>Get Frames</source>
        <translation>Rahmen holen</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Meine Projekte</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Save JPG</source>
        <translation>JPG sichern</translation>
    </message>
    <message>
        <source>Save Hi-Res</source>
        <translation>HD sichern</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>Zoom −</source>
        <translation>Zoom −</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Nächster Rahmen</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Voriger Rahmen</translation>
    </message>
    <message>
        <source>Matte</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Kippen</translation>
    </message>
    <message>
        <source>left to right</source>
        <translation>von links nach rechts</translation>
    </message>
    <message>
        <source>top to bottom</source>
        <translation>von oben nach unten</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>In a window</source>
        <translation>Im Fenster</translation>
    </message>
    <message>
        <source>Web site</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Photo folder</source>
        <translation>Fotoordner</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
</context>
<context>
    <name>Canvas</name>
    <message>
        <source>%1 print</source>
        <translation>Abzug %1</translation>
    </message>
    <message>
        <source>no frame</source>
        <translation>kein Rahmen</translation>
    </message>
    <message>
        <source>frame %1</source>
        <translation>Rahmen %1</translation>
    </message>
    <message>
        <source>1 text</source>
        <translation>1 Text</translation>
    </message>
    <message>
        <source>%1 texts</source>
        <translation>%1 Texte</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Wood</source>
        <translation>Holz</translation>
    </message>
    <message>
        <source>Gilt</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Metal</source>
        <translation>Metall</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Modern</translation>
    </message>
    <message>
        <source>Painted</source>
        <translation>Bemalt</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Feiertage</translation>
    </message>
    <message>
        <source>Kids</source>
        <translation>Kinder</translation>
    </message>
    <message>
        <source>Wedding</source>
        <translation>Hochzeit</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Reisen</translation>
    </message>
    <message>
        <source>Floral</source>
        <translation>Blumen</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>Retro</translation>
    </message>
</context>
<context>
    <name>Screen</name>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Frame your favourite photos beautifully</source>
        <translation>Ihre Lieblingsfotos schön gerahmt</translation>
    </message>
    <message>
        <source>Start here</source>
        <translation>Hier beginnen</translation>
    </message>
    <message>
        <source>Your current project</source>
        <translation>Ihr aktuelles Projekt</translation>
    </message>
    <message>
        <source>No project yet</source>
        <translation>Noch kein Projekt</translation>
    </message>
    <message>
        <source>Click the picture to open it</source>
        <translation>Klicken Sie auf das Bild, um es zu öffnen</translation>
    </message>
    <message>
        <source>Lumenfold photo framing</source>
        <translation>Lumenfold – Fotos schön rahmen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Gestalten</translation>
    </message>
    <message>
        <source>Place your photo behind the frame</source>
        <translation>Legen Sie Ihr Foto hinter den Rahmen</translation>
    </message>
    <message>
        <source>Print size</source>
        <translation>Druckgröße</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Drag the photo to move it  ·  the mouse wheel zooms  ·  right-click Rotate to turn it the other way</source>
        <translation>Foto ziehen verschiebt es  ·  das Mausrad zoomt  ·  Rechtsklick auf Drehen dreht andersherum</translation>
    </message>
    <message>
        <source>Choose a Frame</source>
        <translation>Rahmen wählen</translation>
    </message>
    <message>
        <source>Open a group, then click the frame you like</source>
        <translation>Öffnen Sie eine Gruppe und klicken Sie auf den Rahmen, der Ihnen gefällt</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Meine Projekte</translation>
    </message>
    <message>
        <source>Click a picture to open it  ·  right-click a picture to delete it</source>
        <translation>Klick auf ein Bild öffnet es  ·  Rechtsklick auf ein Bild löscht es</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Your choices are kept for next time</source>
        <translation>Ihre Einstellungen bleiben für das nächste Mal erhalten</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>JPEG-Qualität</translation>
    </message>
    <message>
        <source>Higher keeps more detail</source>
        <translation>Höher bewahrt mehr Details</translation>
    </message>
    <message>
        <source>Zoom step</source>
        <translation>Zoomschritt</translation>
    </message>
    <message>
        <source>How much Zoom + and − change</source>
        <translation>Wie viel Zoom + und − ändern</translation>
    </message>
    <message>
        <source>Rotation step</source>
        <translation>Drehschritt</translation>
    </message>
    <message>
        <source>How far Rotate turns each time</source>
        <translation>Wie weit Drehen jedes Mal dreht</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Used from the next start</source>
        <translation>Gilt ab dem nächsten Start</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Photo folder</source>
        <translation>Fotoordner</translation>
    </message>
    <message>
        <source>Across (pixels)</source>
        <translation>Waagrecht (Pixel)</translation>
    </message>
    <message>
        <source>Down (pixels)</source>
        <translation>Senkrecht (Pixel)</translation>
    </message>
    <message>
        <source>Width %</source>
        <translation>Breite %</translation>
    </message>
    <message>
        <source>Height %</source>
        <translation>Höhe %</translation>
    </message>
    <message>
        <source>Print calibration</source>
        <translation>Druck abgleichen</translation>
    </message>
    <message>
        <source>Used when printing</source>
        <translation>Gilt beim Drucken</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Type, then choose the look</source>
        <translation>Schreiben, dann das Aussehen wählen</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>Ihr Text</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Bold and Italic switch on and off. OK puts the text on your picture; drag it there to place it.</source>
        <translation>Fett und Kursiv schalten sich ein und aus. OK setzt den Text auf Ihr Bild; ziehen Sie ihn dort an seinen Platz.</translation>
    </message>
    <message>
        <source>Delete this project?</source>
        <translation>Dieses Projekt löschen?</translation>
    </message>
    <message>
        <source>Yes removes it for good</source>
        <translation>Ja löscht es endgültig</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>Getting your frames ready…</source>
        <translation>Ihre Rahmen werden vorbereitet…</translation>
    </message>
</context>
</TS>
