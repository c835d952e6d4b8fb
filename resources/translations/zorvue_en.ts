<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Application</name>
    <message>
        <source>pictureFileFilter</source>
        <translation>Pictures (*.svg *.png *.jpg *.jpeg *.bmp)</translation>
    </message>
    <message>
        <source>ImageFileFilter2</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
    <message>
        <source>1 minimum, 5 maximum</source>
        <translation>1 minimum, 5 maximum</translation>
    </message>
    <message>
        <source>ZvumlFileFilter</source>
        <translation>Project files (*.zvuml);;All files (*)</translation>
    </message>
    <message>
        <source>AllSubFileFilter</source>
        <translation>Subtitle files (*.srt *.ass *.ssa *.vtt *.ttml *.dfxp *.xml *.stl *.sub *.idx *.sup *.fcpxml *.sbv *.utf *.txt *.csv *.zvuml);;All files (*)</translation>
    </message>
    <message>
        <source>SrtAssFileFilter</source>
        <translation>Subtitle files (*.srt *.ass *.ssa);;All files (*)</translation>
    </message>
    <message>
        <source>JsonFileFilter</source>
        <translation>Character files (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>VideoAudioFileFilter</source>
        <translation>Video and audio files (*.asf *.avi *.wm *.wmp *.wmv *.ram *.rm *.rmvb *.rp *.rpm *.rt *.smi *.smil *.dat *.m1v *.m2p *.m2t *.m2ts *.m2v *.mp2v *.mpe *.mpeg *.mpg *.mpv2 *.pss *.pva *.tp *.tpr *.ts *.m4b *.m4p *.m4v *.mp4 *.mpeg4 *.3g2 *.3gp *.3gp2 *.3gpp *.mov *.qt *.f4v *.flv *.hlv *.swf *.ifo *.vob *.amv *.bik *.csf *.divx *.evo *.ivm *.mkv *.mxf *.mod *.mts *.ogm *.pmp *.scm *.tod *.vp6 *.webm *.xlmv *.ogg *.mp3 *.wma *.wav *.ape *.flac *.aac *.dts *.thd *.m4a *.ac3);;All files (*)</translation>
    </message>
    <message>
        <source>VideoFileFilter</source>
        <translation>Video files (*.asf *.avi *.wm *.wmp *.wmv *.ram *.rm *.rmvb *.rp *.rpm *.rt *.smi *.smil *.dat *.m1v *.m2p *.m2t *.m2ts *.m2v *.mp2v *.mpe *.mpeg *.mpg *.mpv2 *.pss *.pva *.tp *.tpr *.ts *.m4b *.m4p *.m4v *.mp4 *.mpeg4 *.3g2 *.3gp *.3gp2 *.3gpp *.mov *.qt *.f4v *.flv *.hlv *.swf *.ifo *.vob *.amv *.bik *.csf *.divx *.evo *.ivm *.mkv *.mxf *.mod *.mts *.ogm *.pmp *.scm *.tod *.vp6 *.webm *.xlmv);;All files (*)</translation>
    </message>
    <message>
        <source>TextFileFilter</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>TermBaseFilter</source>
        <translation>Term bases (*.tbx *.xlsx *.txt)</translation>
    </message>
    <message>
        <source>TbxFilter</source>
        <translation>TBX term bases (*.tbx);;All files (*)</translation>
    </message>
    <message>
        <source>TermBaseSeparateFilter</source>
        <translation>TBX term bases (*.tbx);;Excel workbooks (*.xlsx);;Text files (*.txt)</translation>
    </message>
    <message>
        <source>SrtFileFilter</source>
        <translation>SRT subtitles (*.srt);;All files (*)</translation>
    </message>
    <message>
        <source>AssFileFilter</source>
        <translation>ASS subtitles (*.ass);;All files (*)</translation>
    </message>
    <message>
        <source>SrtAssTextFileFilter</source>
        <translation>Subtitle and text files (*.srt *.ass *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>LibAss and VsfilterMod description</source>
        <translation>The two render modes differ in a few advanced features such as vector drawings. On Linux both modes render with libass: the preview, the player and burning in give the same result.</translation>
    </message>
    <message>
        <source>TermOriginal</source>
        <translation>Term original</translation>
    </message>
    <message>
        <source>TermTranslation</source>
        <translation>Term translation</translation>
    </message>
    <message>
        <source>TermExplanation</source>
        <translation>Term explanation</translation>
    </message>
    <message>
        <source>TermExpression</source>
        <translation>Full expression</translation>
    </message>
    <message>
        <source>TermReference</source>
        <translation>Reference source</translation>
    </message>
    <message>
        <source>PronouncingDictionaryFilter</source>
        <translation>Pronunciation dictionaries (*.pd);;All files (*.*)</translation>
    </message>
    <message>
        <source>OnlyZvumlFileFilter</source>
        <translation>Project files (*.zvuml);;All files (*.*)</translation>
    </message>
    <message>
        <source>OnlySrtAssZvumlFileFilter</source>
        <translation>Subtitle and project files (*.srt *.ass *.zvuml);;All files (*.*)</translation>
    </message>
</context>
<context>
    <name>CheckErrorDialog</name>
    <message>
        <source>CheckErrorDialog</source>
        <translation>Error check</translation>
    </message>
    <message>
        <source>Text misplaced description</source>
        <translation>Language recognition compares each text with its side of the language pair. A sentence that mixes two languages can be recognised wrongly, so a line listed here may be right.</translation>
    </message>
    <message>
        <source>Empty subtitle description</source>
        <translation>Lines counted as empty, for example:
1. a line with no text;
2. a line holding override tags only;
3. a blank line whose whole text is a placeholder, such as 字幕, 时间轴1, 空白轴2 or 3空白时间轴.</translation>
    </message>
</context>
<context>
    <name>SubtitleEditPage</name>
    <message>
        <source>project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>subtitle and video</source>
        <translation>Subtitle and video</translation>
    </message>
    <message>
        <source>cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>new_project</source>
        <translation>New</translation>
    </message>
    <message>
        <source>open_project</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>save_project</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>open_subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>append_subtitle</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>open_text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>open_blank_video</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>open_video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>close_video</source>
        <translation>Close video</translation>
    </message>
    <message>
        <source>cloud_info</source>
        <translation>Cloud info</translation>
    </message>
    <message>
        <source>cloud_file</source>
        <translation>Cloud files</translation>
    </message>
    <message>
        <source>cloud info</source>
        <translation>Cloud info</translation>
    </message>
    <message>
        <source>upload to cloud</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>zvu</source>
        <translation>Zorvue</translation>
    </message>
    <message>
        <source>Remove project</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Create Project</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>My task</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Export versions</source>
        <translation>Versions</translation>
    </message>
    <message>
        <source>Subtitle partition</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Unit conversion</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Customer service</source>
        <translation>Support</translation>
    </message>
</context>
<context>
    <name>AssMaskEditDialog</name>
    <message>
        <source>paintCircle</source>
        <translation>Paint circle</translation>
    </message>
</context>
<context>
    <name>ConsistencyCheckDialog</name>
    <message>
        <source>Consistency check description</source>
        <translation>Finds lines of a bilingual subtitle whose original texts are identical but were translated differently, so careless translation errors can be weeded out.</translation>
    </message>
</context>
<context>
    <name>AssPictureEditDialog</name>
    <message>
        <source>omission</source>
        <translation>The content is too long and is left out here.</translation>
    </message>
</context>
<context>
    <name>Image2AssPage</name>
    <message>
        <source>omission</source>
        <translation>The content is too long and is cut off here; &quot;copy text&quot; copies all of it.</translation>
    </message>
    <message>
        <source>image size should be not too large</source>
        <translation>Avoid large pictures: keep the target size below the script&apos;s PlayResX × PlayResY (384x288 by default, or as set in the style manager).</translation>
    </message>
</context>
<context>
    <name>VideoToolPage</name>
    <message>
        <source>Video Convert Description</source>
        <translation>Convert videos quickly</translation>
    </message>
    <message>
        <source>Video concat Description</source>
        <translation>Join videos in batches, with videos and subtitles burnt together</translation>
    </message>
    <message>
        <source>Compression queue description</source>
        <translation>Add several compression jobs and run them in order</translation>
    </message>
    <message>
        <source>Video Cut Description</source>
        <translation>Cut a video into parts quickly</translation>
    </message>
    <message>
        <source>Video Extract Description</source>
        <translation>Extract video, audio and subtitles into separate files</translation>
    </message>
    <message>
        <source>Video Merge Description</source>
        <translation>Pack video, audio and subtitles into one video file</translation>
    </message>
    <message>
        <source>Video Info Description</source>
        <translation>Analyse the contents of videos and audio</translation>
    </message>
    <message>
        <source>Listen record Description</source>
        <translation>Type subtitles quickly while the video plays</translation>
    </message>
    <message>
        <source>Merge subtitles description</source>
        <translation>Merge the subtitles of a video that was split into parts</translation>
    </message>
    <message>
        <source>Replace audio description</source>
        <translation>Replace the sound of a video</translation>
    </message>
    <message>
        <source>Audio compress description</source>
        <translation>Turn audio into a video of plain or transparent pictures</translation>
    </message>
    <message>
        <source>Mix subtitles description</source>
        <translation>Mix subtitles by text similarity and timing differences</translation>
    </message>
    <message>
        <source>Subtitle convert batch description</source>
        <translation>Convert subtitle formats in batches</translation>
    </message>
    <message>
        <source>Video fast start description</source>
        <translation>Let MP4/MOV files play while they download</translation>
    </message>
    <message>
        <source>Mkv to mp4 tool description</source>
        <translation>Convert MKV videos to MP4</translation>
    </message>
    <message>
        <source>Statistics tool description</source>
        <translation>Count durations and lines of videos and subtitles in batches; export the results</translation>
    </message>
    <message>
        <source>Remove watermark tool description</source>
        <translation>Remove watermarks and logos from pictures and videos</translation>
    </message>
    <message>
        <source>Iyuno imt file to zvuml project file description</source>
        <translation>Turn Iyuno imt files into zvuml project files</translation>
    </message>
</context>
<context>
    <name>CompressionParamsDialog</name>
    <message>
        <source>(Time range format)</source>
        <translation>Time ranges as start-end, e.g. 00:00:10,000-00:00:15,000 keeps seconds 10 to 15; several ranges are separated by &quot;;&quot;. Nothing after the dash means up to the end of the video.</translation>
    </message>
</context>
<context>
    <name>TextToSpeechWidget</name>
    <message>
        <source>WavFileFilter</source>
        <translation>WAV files (*.wav)</translation>
    </message>
    <message>
        <source>ZipFileFilter</source>
        <translation>Zip files (*.zip)</translation>
    </message>
    <message>
        <source>SrtFileFilter</source>
        <translation>SRT subtitles (*.srt);;All files (*.*)</translation>
    </message>
</context>
</TS>
